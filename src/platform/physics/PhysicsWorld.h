#pragma once
// The rigid-body world of one scene, over a Bullet world of its own (a fresh world per scene
// keeps runs repeatable). Obtained with scene.System<PhysicsWorld>(). Bodies and colliders
// join in their enable hooks and leave in their disable hooks; each fixed step first brings
// Bullet up to date with what code changed (moved transforms, new or removed components,
// layers, the collision matrix), steps once, writes the dynamic bodies back to their
// transforms and then makes the contact begin and end calls.
#include <memory>
#include <vector>

#include "platform/core/Collision.h"
#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RayCache.h"
#include "platform/physics/RayTargets.h"

class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;  // a struct in Bullet; the tag must match for clang

namespace platform {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;
struct BodyState;
struct ShapeState;

class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;

  // Called by the components' enable and disable hooks.
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  // Re-applies a body's mass, drag, gravity, kinematic flag and constraints.
  void ApplySettings(BodyState& body);

  // Brings Bullet up to date with what code changed since the last step or query. A query
  // passes its layers: bodies with no collider on them may stay where Bullet has them until
  // a query that can see them, or the next step.
  void Sync(unsigned layers = ~0u);

  std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                    unsigned layerMask);
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask, RaycastHit* hit);

  // Touching collider pairs after the last step.
  size_t contactCount() const { return contacts_.size(); }
  btDiscreteDynamicsWorld& bullet() { return *world_; }

  // Whether Bullet may pair the two objects: layers aside, a contact needs a dynamic body,
  // or a trigger and a moving (kinematic) one; a body never touches its own triggers.
  static bool MayTouch(const btCollisionObject& a, const btCollisionObject& b);

 private:
  struct ContactPair {
    unsigned long long a = 0, b = 0;  // collider serials, a < b
    ShapeState* sa = nullptr;
    ShapeState* sb = nullptr;
    bool operator<(const ContactPair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const ContactPair& o) const { return a == o.a && b == o.b; }
  };
  struct ContactEvent {
    GameObject* receiver = nullptr;
    Collision collision;
    ContactPair pair;
    bool enter = false;
  };

  // Registration and ownership (PhysicsWorld.cpp).
  BodyState* FindOwner(const Collider& collider) const;
  void ResolveOwners();
  void Attach(ShapeState& shape, BodyState* owner);
  void Detach(ShapeState& shape);
  void MigrateForeign();
  void WakeTouching(const std::vector<ShapeState*>& shapes);

  // Building Bullet objects (PhysicsWorldBuild.cpp).
  void RebuildBody(BodyState& body);
  void BuildStatic(ShapeState& shape);
  void BuildProxy(BodyState& body, ShapeState& shape);
  void RemoveFromBullet(BodyState& body);
  void RemoveObject(ShapeState& shape);
  void AddToBullet(BodyState& body);
  void RefreshFilters();
  void RefreshLayer(btCollisionObject* object, int layer);

  // Poses (PhysicsWorldSync.cpp).
  void SyncBody(BodyState& body);
  void SyncStatic(ShapeState& shape);
  void PlaceBody(BodyState& body);
  void PlaceProxies(BodyState& body);
  void WriteBack();
  void RecordApproach();

  // Contacts (PhysicsWorldContacts.cpp).
  void CollectTouching(std::vector<ContactPair>& out) const;
  void UpdateContacts();
  std::vector<ContactEvent> EndContactsOf(const std::vector<ShapeState*>& shapes);
  ContactEvent MakeEvent(const ContactPair& pair, bool towardsA, bool enter) const;
  void Deliver(const std::vector<ContactEvent>& events);
  bool StillTouching(const ContactPair& pair) const;

  void RefreshAabbs();
  // The layers (one bit each) whose ray answers a change to this body or shape may alter:
  // the ones it was built with and the ones its objects have now.
  static unsigned LayersOf(const BodyState& body);
  static unsigned LayersOf(const ShapeState& shape);
  void Touched(const BodyState& body);
  void Touched(const ShapeState& shape) { rays_.Touch(LayersOf(shape)); }
  // Compares designer values and layers with the built shapes; true if anything differs.
  bool PollColliders();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;  // outlives the world that calls it
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<BodyState>> bodies_;   // in the order they joined
  std::vector<std::unique_ptr<ShapeState>> shapes_;  // in the order they joined
  std::vector<ShapeState*> statics_;                 // the shapes of no body, in the same order
  bool staticsStale_ = true;
  std::vector<ContactPair> contacts_;  // sorted
  RayCache rays_;
  RayTargets rayTargets_;
  // Counts Bullet objects joining and leaving the world, and bodies given new shapes.
  unsigned long long worldVersion_ = 0;
  bool topologyDirty_ = false;
  bool aabbsStale_ = false;
  unsigned long long matrixVersion_ = 0;
  // Engine-wide change counters as of the last sync (scene moves, parents, transforms).
  unsigned long long seenSceneMoves_ = ~0ull;
  unsigned long long seenParentChanges_ = ~0ull;
  unsigned long long seenTransformChanges_ = ~0ull;
  unsigned long long seenTreeParents_ = ~0ull;
  bool bodiesLeftBehind_ = false;  // a query's sync skipped a moved body off its layers
  unsigned syncedLayers_ = 0;      // the layers of the last sync that looked at the poses
  unsigned long long seenValueChanges_ = ~0ull;
  unsigned long long seenLayerChanges_ = ~0ull;
};

// Hashes the transform chain from `t` up to (not including) `stop`: any change of a local
// value or of a parent on the way changes it.
unsigned long long ChainFingerprint(const Transform* t, const Transform* stop = nullptr);

// Hashes only which transforms make up the chain from `t` to the root: it changes when an
// object is given another parent, not when one moves.
unsigned long long Lineage(const Transform* t);

// Whether a hook removing a physics component is part of an orderly change (disabled,
// deactivated, destroyed) rather than its scene going away, when nobody is told anything.
bool OrderlyRemoval(const Component& component);

}  // namespace platform
