#pragma once
// A dynamic or kinematic rigid body. The object's colliders (on it and on children without
// a body of their own) form its shape; its centre of mass is their volume-weighted centre.
// Moving the transform in code moves the body: the next step and every query see the new
// pose, and the body keeps its velocity and the forces added this frame. A kinematic body
// follows its transform and takes no forces; its velocity is its last step's move.
// Drag: each 0.02 s step scales the velocity by 1 / (1 + drag * dt) (angular drag likewise).
// Solid colliders of a body collide on the body's layer; queries test each collider's own.
#include "platform/assets/CodecFwd.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags, combinable.
enum RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation
};

// Designer data writes constraints as a list of flag names (["FreezeRotationX", "FreezePositionZ"],
// also "FreezeRotation", "FreezePosition", "FreezeAll", "None") or as the plain bit value.
template <>
struct Codec<RigidbodyConstraints> {
  static void Decode(const Json& j, RigidbodyConstraints& out, DecodeContext& ctx);
};

class PhysicsWorld;
struct BodyState;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;
  static void DescribeFields(Fields<Rigidbody>& f);

  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool gravity);
  unsigned constraints() const { return constraints_; }
  void SetConstraints(unsigned constraints);

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);

  // Force: acts for exactly one physics step (dv = F dt / m). Impulse: dv = J / m at once.
  // VelocityChange: dv at once, whatever the mass. Acceleration: dv = a dt over one step.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // Teleports the body (and its transform) and keeps its velocity.
  void MovePosition(const Vec3& position);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The physics layer's own state (Bullet objects); null while not in a world.
  BodyState* state() const { return state_; }

 private:
  friend class PhysicsWorld;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = None;
  // Velocities kept while the body is in no world (set before it is enabled).
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  BodyState* state_ = nullptr;
};

}  // namespace platform
