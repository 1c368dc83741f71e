#pragma once
// Small physics scenes for the tests: a ground, bodies and colliders at known places, and a
// behaviour that writes down the contact calls it gets.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace physicstest {

using platform::Vec3;

inline int Layer(const std::string& name) { return platform::LayerMask::NameToLayer(name); }

struct ContactCall {
  bool enter = false;
  platform::Collider* collider = nullptr;
  platform::GameObject* other = nullptr;
  int layer = -1;
  Vec3 relativeVelocity{0.0f};
};

// Writes every contact call into a list the test owns (the list outlives the world).
class ContactLog : public platform::Behaviour {
 public:
  explicit ContactLog(std::vector<ContactCall>* calls) : calls_(calls) {}
  void OnCollisionEnter(const platform::Collision& c) override { Add(true, c); }
  void OnCollisionExit(const platform::Collision& c) override { Add(false, c); }

 private:
  void Add(bool enter, const platform::Collision& c) {
    calls_->push_back({enter, c.collider, c.gameObject, c.layer, c.relativeVelocity});
  }
  std::vector<ContactCall>* calls_;
};

inline int Count(const std::vector<ContactCall>& calls, bool enter, const platform::GameObject* other = nullptr) {
  int n = 0;
  for (const ContactCall& c : calls) {
    if (c.enter == enter && (!other || c.other == other)) ++n;
  }
  return n;
}

// A static box; by default a wide floor whose top is at y = 0, on "Environment".
inline platform::GameObject* MakeStaticBox(platform::Scene& scene, const std::string& name, const Vec3& position,
                                           const Vec3& size, int layer) {
  platform::GameObject* o = scene.CreateGameObject(name);
  o->layer = layer;
  o->transform()->SetPosition(position);
  o->AddComponent<platform::BoxCollider>()->size = size;
  return o;
}

inline platform::GameObject* MakeGround(platform::Scene& scene) {
  return MakeStaticBox(scene, "Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 40.0f), Layer("Environment"));
}

// A dynamic unit box (or another collider type) with a body of the given mass.
template <class ColliderT = platform::BoxCollider>
platform::GameObject* MakeBody(platform::Scene& scene, const std::string& name, const Vec3& position, int layer,
                               float mass = 1.0f) {
  platform::GameObject* o = scene.CreateGameObject(name);
  o->layer = layer;
  o->transform()->SetPosition(position);
  o->AddComponent<ColliderT>();
  o->AddComponent<platform::Rigidbody>()->SetMass(mass);
  return o;
}

}  // namespace physicstest
