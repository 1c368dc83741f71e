/*
 * Turns a collider's designer values into a Bullet primitive and a volume. Describe copies the
 * values into a ShapeDesc, and BuildPrimitive and Volume both switch on its kind and apply the
 * absolute world scale. Their size rules have to stay in step, or the centre of mass would be
 * weighed for a different shape than the one that collides.
 */
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/Collider.h"

namespace platform {
namespace {

// Smallest half extent or radius given to Bullet, so that a zero size or scale still makes a shape
// with some extent.
constexpr float kMinSize = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

// A direction outside 0 to 2 falls back to 1, the Y axis, which also keeps the vector indexing in
// range.
int Axis(int direction) { return direction >= 0 && direction <= 2 ? direction : 1; }

// A capsule's radius scales with the larger of the two scales across its axis.
float CrossScale(const Vec3& s, int axis) {
  // The modulo picks the two other axes: for axis 1 these are 2 and 0.
  const float a = s[(axis + 1) % 3];
  const float b = s[(axis + 2) % 3];
  return std::max(a, b);
}

std::unique_ptr<btCollisionShape> MakeBox(const ShapeDesc& d, const Vec3& scale) {
  const Vec3 half = glm::max(glm::abs(d.size) * scale * 0.5f, Vec3(kMinSize));
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Bullet keeps the margin inside the box; a thin box needs a thinner one.
  box->setMargin(std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
  return box;
}

std::unique_ptr<btCollisionShape> MakeSphere(const ShapeDesc& d, const Vec3& scale) {
  const float r = std::max(std::abs(d.radius) * std::max({scale.x, scale.y, scale.z}), kMinSize);
  return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> MakeCapsule(const ShapeDesc& d, const Vec3& scale) {
  const int axis = Axis(d.direction);
  const float r = std::max(std::abs(d.radius) * CrossScale(scale, axis), kMinSize);
  // Our height includes both caps; Bullet's is the straight part between them.
  const float height = std::abs(d.height) * scale[axis];
  // Radius 0.5 and height 2 at scale 1 leave a straight part of 1. With X scaled by 2 the radius
  // becomes 1, the caps use up the whole height, and a sphere is built.
  const float straight = std::max(height - 2.0f * r, 0.0f);
  if (straight <= 0.0f) return std::make_unique<btSphereShape>(r);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
  return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace

ShapeDesc Describe(const Collider& collider) {
  ShapeDesc d;
  d.center = collider.center;
  d.trigger = collider.isTrigger;
  // The cast relies on the Shape enum having the numbering of ShapeDesc::kind: box 0, capsule 1,
  // sphere 2.
  d.kind = static_cast<int>(collider.shape());
  switch (collider.shape()) {
    case Collider::Shape::Box:
      d.size = static_cast<const BoxCollider&>(collider).size;
      break;
    case Collider::Shape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      d.radius = capsule.radius;
      d.height = capsule.height;
      d.direction = capsule.direction;
      break;
    }
    case Collider::Shape::Sphere:
      d.radius = static_cast<const SphereCollider&>(collider).radius;
      break;
  }
  return d;
}

std::unique_ptr<btCollisionShape> BuildPrimitive(const ShapeDesc& desc, const Vec3& worldScale) {
  // A mirrored object has negative scale; only its size matters for these symmetric shapes.
  const Vec3 scale = glm::abs(worldScale);
  switch (desc.kind) {
    case 1:
      return MakeCapsule(desc, scale);
    case 2:
      return MakeSphere(desc, scale);
    default:
      return MakeBox(desc, scale);
  }
}

// No minimum size is applied here, so a collider with a zero size weighs nothing even though its
// primitive has some extent.
float Volume(const ShapeDesc& d, const Vec3& worldScale) {
  const Vec3 s = glm::abs(worldScale);
  constexpr float pi = std::numbers::pi_v<float>;
  switch (d.kind) {
    case 1: {
      const int axis = Axis(d.direction);
      const float r = std::abs(d.radius) * CrossScale(s, axis);
      const float straight = std::max(std::abs(d.height) * s[axis] - 2.0f * r, 0.0f);
      return pi * r * r * straight + 4.0f / 3.0f * pi * r * r * r;
    }
    case 2: {
      const float r = std::abs(d.radius) * std::max({s.x, s.y, s.z});
      return 4.0f / 3.0f * pi * r * r * r;
    }
    default: {
      const Vec3 size = glm::abs(d.size) * s;
      return size.x * size.y * size.z;
    }
  }
}

}  // namespace platform
