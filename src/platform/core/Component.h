#pragma once
// A component attached to a scene object. Behaviours (and engine components such as
// colliders and animators) override the hooks they need; the scene calls them in the
// frame order the engine documents.
#include <cstdint>
#include <string>

#include "platform/core/Collision.h"

namespace platform {

class GameObject;
class Transform;
class Scene;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  Scene* scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  bool started() const { return started_; }
  bool destroyPending() const { return destroyPending_; }
  // Rises with every component added to an object: an object's components are in this order.
  unsigned long long attachOrder() const { return attachOrder_; }

  // The per-frame hooks a scene walks only for the components that take them.
  static constexpr std::uint8_t kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4;
  // Whether the component left this hook to the empty default (known once it was called).
  bool SkipsHook(std::uint8_t hook) const { return (skippedHooks_ & hook) != 0; }

  // Hooks. Constructors must not touch the scene or the engine: templates are also built
  // into a scratch scene to validate them, where no hook ever runs.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The defaults tell the scene that this component needs no further calls of them.
  virtual void Update() { skippedHooks_ |= kUpdateHook; }
  virtual void FixedUpdate() { skippedHooks_ |= kFixedUpdateHook; }
  virtual void LateUpdate() { skippedHooks_ |= kLateUpdateHook; }
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable delivered and no OnDisable since
  bool destroyPending_ = false;
  std::uint8_t skippedHooks_ = 0;
  unsigned long long attachOrder_ = 0;
};

}  // namespace platform

#include "platform/core/GameObject.h"

namespace platform {
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace platform
