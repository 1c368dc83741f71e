#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and components.
// The scene owns every object; pointers to objects stay valid until the scene unloads
// or the object is destroyed at the end of a frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Messages.h"
#include "platform/core/ObjectLabel.h"
#include "platform/core/ObjectLayer.h"
#include "platform/core/Transform.h"

namespace platform {

class Component;
class Scene;

class GameObject {
 public:
  GameObject(Scene* scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  ObjectLabel name;
  ObjectLabel tag{this, "Untagged"};
  ObjectLayer layer;

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(const std::string& t) const { return tag == t; }
  // True once the object is part of a running scene (its hooks are delivered).
  bool live() const { return live_; }
  bool destroyPending() const { return destroyPending_; }
  // Rises with every object its scene takes in: the scene's objects are in this order.
  unsigned long long order() const { return order_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  Component* Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c_destroyPending(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c_destroyPending(c.get())) out.push_back(t);
    }
    return out;
  }
  // Depth first, this object included. Inactive objects are skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named message on every component of this object that answers it.
  // Returns whether any did.
  bool SendMessage(const std::string& message, const MessageArg& arg = {});

 private:
  friend class Scene;
  friend class Transform;
  friend class ObjectLabel;
  friend class LabelIndex;
  static bool c_destroyPending(const Component* c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && live_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) {
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
  }
  void OnParentChanged();
  void Relabelled();
  void RefreshActive();

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = false;
  bool destroyPending_ = false;
  unsigned long long order_ = 0;
  // The name and tag its scene's index files it under.
  std::string indexedName_;
  std::string indexedTag_;
};

}  // namespace platform
