#include "platform/physics/Collider.h"
#include "platform/assets/Fields.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/ShapeState.h"

namespace platform {
namespace {
// Creation order of colliders, for the stable order of query results and contact calls.
unsigned long long NextSerial() {
  static unsigned long long next = 0;
  return ++next;
}
}  // namespace

Collider::Collider(Shape shape) : serial_(NextSerial()), shape_(shape) {}

Collider::~Collider() {
  // Disable hooks take colliders out of their worlds; this only guards against a missed one.
  if (state_) state_->world->RemoveCollider(*this);
}

void Collider::OnEnable() { scene()->System<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
  if (state_) state_->world->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The nearest body up the tree that is simulated; a collider outside any world reports
  // the body it will belong to.
  for (const Transform* t = transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
    if (rb && rb->state()) return rb;
  }
  return state_ ? nullptr : gameObject()->GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
  const Transform* t = transform();
  const ShapeDesc desc = Describe(*this);
  const std::unique_ptr<btCollisionShape> shape = BuildPrimitive(desc, t->lossyScale());
  btVector3 lo, hi;
  shape->getAabb(ToBt(t->TransformPoint(center), t->rotation()), lo, hi);
  return Bounds{ToGlm((lo + hi) * 0.5f), ToGlm((hi - lo) * 0.5f)};
}

void BoxCollider::DescribeFields(Fields<BoxCollider>& f) {
  f.Field("isTrigger", &BoxCollider::isTrigger).Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

void CapsuleCollider::DescribeFields(Fields<CapsuleCollider>& f) {
  f.Field("isTrigger", &CapsuleCollider::isTrigger)
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

void SphereCollider::DescribeFields(Fields<SphereCollider>& f) {
  f.Field("isTrigger", &SphereCollider::isTrigger)
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
}

}  // namespace platform
