#pragma once
// Collision shapes. A collider belongs to the nearest rigid body on its object or an
// ancestor; without one it is static. Triggers report contacts but do not push. Sizes
// scale with the object's world scale. Contacts are reported per pair of colliders, and
// only where a dynamic body is involved, or a trigger and a kinematic body.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderValue.h"

namespace platform {

class Rigidbody;
class PhysicsWorld;
struct ShapeState;

struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};  // half size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
};

class Collider : public Component {
 public:
  // Which primitive a collider is, so that the physics layer reads its values without a cast.
  enum class Shape { Box = 0, Capsule = 1, Sphere = 2 };

  ~Collider() override;
  ColliderValue<bool> isTrigger = false;
  ColliderValue<Vec3> center{Vec3(0.0f)};  // in the object's local space

  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

  ShapeState* state() const { return state_; }
  // Rises with every collider made: queries list colliders in this (creation) order.
  unsigned long long serial() const { return serial_; }
  Shape shape() const { return shape_; }
  // Rises with every change of any collider's designer value.
  static unsigned long long valueChangeCount() { return collider_values::changes; }

 protected:
  explicit Collider(Shape shape);

 private:
  friend class PhysicsWorld;
  ShapeState* state_ = nullptr;
  unsigned long long serial_ = 0;
  Shape shape_;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  static void DescribeFields(Fields<BoxCollider>& f);
  ColliderValue<Vec3> size{Vec3(1.0f)};
};

// Axis: 0 = x, 1 = y, 2 = z. Height includes the two caps.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(Shape::Capsule) {}
  static void DescribeFields(Fields<CapsuleCollider>& f);
  ColliderValue<float> radius = 0.5f;
  ColliderValue<float> height = 2.0f;
  ColliderValue<int> direction = 1;
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  static void DescribeFields(Fields<SphereCollider>& f);
  ColliderValue<float> radius = 0.5f;
};

}  // namespace platform
