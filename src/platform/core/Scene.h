#pragma once
// A scene: the objects it owns, its per-scene systems and its delayed calls and routines.
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookList.h"
#include "platform/core/LabelIndex.h"
#include "platform/core/SceneSystem.h"
#include "platform/routine/Scheduler.h"

namespace platform {

class Engine;
class Component;

class Scene {
 public:
  Scene(Engine& engine, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }
  Scheduler& scheduler() { return scheduler_; }
  // A live scene delivers hooks; a scene being built (or a scratch scene) does not.
  bool live() const { return live_; }

  // A new empty object. In a live scene it is live at once, unless hooks are deferred
  // (a tree being built from a template, made live later by Awaken).
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr, bool deferHooks = false);
  // Marks the object and its children; they go at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Makes a built subtree live: creation hooks, then enable hooks, object by object.
  void Awaken(GameObject* root);
  // Starts the scene: every object becomes live.
  void Activate();
  // Ends the scene while it is still current: disable and destroy hooks of every live
  // component; afterwards no hook runs. Systems skip contact calls while it unloads.
  void Unload();
  bool unloading() const { return unloading_; }

  // Searches of active objects (creation order).
  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (GameObject* o : Candidates<T>()) {
      if (!Searchable(*o)) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (GameObject* o : Candidates<T>()) {
      if (!Searchable(*o)) continue;
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

  template <class S>
  S& System() {
    for (auto& [type, system] : systems_) {
      if (type == std::type_index(typeid(S))) return static_cast<S&>(*system);
    }
    systems_.emplace_back(std::type_index(typeid(S)), std::make_unique<S>(*this));
    return static_cast<S&>(*systems_.back().second);
  }
  template <class S>
  S* FindSystem() const {
    for (auto& [type, system] : systems_) {
      if (type == std::type_index(typeid(S))) return static_cast<S*>(system.get());
    }
    return nullptr;
  }

  // Frame phases, called by the engine in its documented order.
  void RunFixedUpdate();
  void RunSystemsFixedStep(float dt);
  void RunStart();
  void RunUpdate();
  void RunScheduler();
  void RunSystemsAnimate(float dt);
  void RunLateUpdate();
  void FlushDestroys();

  // Moves a root object and its subtree to another scene (objects that survive loads).
  void MoveTo(GameObject* root, Scene& target);
  // Counts the moves of objects between scenes, in every scene.
  static unsigned long long moveCount() { return moves_; }

  // Engine internals used by GameObject and Component.
  void DeliverActivation(GameObject& object, bool nowActive);
  void DeliverEnable(Component& component, bool enable);
  void DeliverAdded(Component& component);
  void IndexAdded(GameObject& owner, const Component& component) { index_.Added(owner, component); }
  void IndexRelabelled(GameObject& object) { labels_.Relabel(object); }

 private:
  static bool Searchable(const GameObject& o) { return o.activeInHierarchy() && !o.destroyPending(); }
  template <class T>
  static bool Holds(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
  template <class T>
  const std::vector<GameObject*>& Candidates() const {
    return index_.Candidates(std::type_index(typeid(T)), &Holds<T>, objects_);
  }
  // The per-frame hook lists a started component belongs to.
  void JoinHooks(Component& component);
  void LeaveHooks(const Component& component);
  void Teardown(GameObject& object);
  void Collect(GameObject* root, std::vector<GameObject*>& out) const;

  Engine& engine_;
  std::string name_;
  bool live_ = false;
  bool unloading_ = false;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  unsigned long long nextOrder_ = 0;
  // Searches by type leave the objects alone; the index they build is no part of the scene.
  mutable ComponentIndex index_;
  LabelIndex labels_;
  HookList updaters_{Component::kUpdateHook};
  HookList fixedUpdaters_{Component::kFixedUpdateHook};
  HookList lateUpdaters_{Component::kLateUpdateHook};
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  static inline unsigned long long moves_ = 0;
};

}  // namespace platform
