/*
 * Owns a scene's objects and takes their components through their hooks. Going live brings Awake
 * and OnEnable; enabling also queues a component in pendingStart_, from which RunStart calls Start
 * and enters it in the per-frame hook lists. Destroy only marks and queues, and FlushDestroys
 * later delivers the last hooks and frees the memory. Flags on each component (awoken_,
 * enableDelivered_, started_, destroyPending_) record what it has had, so that the different paths
 * don't deliver a hook twice. Loops that call hooks go by index, because a hook may grow the
 * vector being walked.
 */
#include "platform/core/Scene.h"

#include "platform/core/Trace.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace platform {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), scheduler_(engine.time()) {}

Scene::~Scene() {
  Unload();
  // Objects go before the systems they are registered with.
  index_.Clear();
  labels_.Clear();
  objects_.clear();
  systems_.clear();
  Trace::ForgetScene(this);
}

void Scene::Unload() {
  // The flag is never reset, so the destructor's call does nothing when the scene was already
  // unloaded by its manager.
  if (unloading_) return;
  unloading_ = true;
  // By index: a hook may still create objects or add components.
  if (live_) {
    // Two passes: the components are disabled across the whole scene before the first OnDestroy,
    // so disable hooks still find partners that haven't been torn down.
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject& o = *objects_[i];
      if (!o.live_) continue;
      for (size_t k = 0; k < o.components_.size(); ++k) DeliverEnable(*o.components_[k], false);
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject& o = *objects_[i];
      if (!o.live_) continue;
      for (size_t k = 0; k < o.components_.size(); ++k) {
        Component& c = *o.components_[k];
        if (c.awoken_) c.OnDestroy();
        c.awoken_ = false;
      }
    }
  }
  // Runs after the hooks, so routines or delayed calls they started are dropped as well.
  for (auto& o : objects_) {
    o->live_ = false;
    for (auto& c : o->components_) scheduler_.Forget(c.get());
  }
  live_ = false;
  pendingStart_.clear();
  for (HookList* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_}) list->Clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent, bool deferHooks) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* o = objects_.back().get();
  o->order_ = nextOrder_++;
  labels_.Add(*o);
  if (parent) o->transform()->SetParent(parent, false);
  // In a scene that isn't live yet the object stays dormant until Activate awakens its root.
  o->live_ = live_ && !deferHooks;
  return o;
}

// Parents come before their children in the result, and callers keep that order when they run
// hooks or move objects.
void Scene::Collect(GameObject* root, std::vector<GameObject*>& out) const {
  out.push_back(root);
  for (Transform* child : root->transform()->children()) Collect(child->gameObject(), out);
}

void Scene::Awaken(GameObject* root) {
  std::vector<GameObject*> tree;
  Collect(root, tree);
  // The whole tree is marked before any hook runs, so a hook on one object already meets live
  // relatives.
  for (GameObject* o : tree) o->live_ = true;
  // Creation hooks of the whole tree first, so that each may find its partners.
  for (GameObject* o : tree) {
    if (!o->activeInHierarchy_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
      }
    }
  }
  for (GameObject* o : tree) {
    if (!o->activeInHierarchy_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // Checked again here because an earlier hook in this pass may have disabled the component or
      // deactivated its object.
      if (c.enabled_ && o->activeInHierarchy_) DeliverEnable(c, true);
    }
  }
}

void Scene::Activate() {
  // Set before any hook, so that objects created by an Awake are live at once and aren't left
  // behind.
  live_ = true;
  // Roots are gathered before any is awakened, since hooks can add to objects_ and would upset the
  // iteration. Objects with a parent are reached through their root.
  std::vector<GameObject*> roots;
  for (auto& o : objects_) {
    if (!o->transform()->parent() && !o->live_) roots.push_back(o.get());
  }
  for (GameObject* r : roots) Awaken(r);
}

void Scene::DeliverAdded(Component& c) {
  // Nothing is delivered on an inactive object; DeliverActivation calls Awake when the object
  // first becomes active.
  if (!c.owner_->activeInHierarchy_) return;
  c.awoken_ = true;
  c.Awake();
  if (c.enabled_ && c.owner_->activeInHierarchy_) DeliverEnable(c, true);
}

void Scene::DeliverEnable(Component& c, bool enable) {
  if (enable) {
    // Both branches set the flag before calling the hook, so a nested request for the same state
    // from inside the hook does nothing. A component marked for destruction can't be enabled any
    // more, but it still gets its disable call.
    if (c.enableDelivered_ || c.destroyPending_) return;
    c.enableDelivered_ = true;
    // Enabling, disabling and enabling again before RunStart queues the component twice; the
    // second entry is skipped there because started_ is set by then.
    if (!c.started_) pendingStart_.push_back(&c);
    c.OnEnable();
  } else {
    if (!c.enableDelivered_) return;
    c.enableDelivered_ = false;
    c.OnDisable();
  }
}

void Scene::DeliverActivation(GameObject& o, bool nowActive) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (nowActive) {
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
      }
      // Awake may have deactivated the object again, so its present state counts, not nowActive.
      if (c.enabled_ && o.activeInHierarchy_) DeliverEnable(c, true);
    } else {
      DeliverEnable(c, false);
      // Deactivation stops the object's routines; its delayed calls keep running.
      scheduler_.StopAll(&c);
    }
  }
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  // Children are marked too, so searches stop returning them and later Destroy calls on them
  // return early.
  std::vector<GameObject*> tree;
  Collect(object, tree);
  // From now on the objects get no hooks but their disable and destroy calls, and their
  // routines and delayed calls are over.
  for (GameObject* o : tree) {
    o->destroyPending_ = true;
    for (auto& c : o->components_) {
      c->destroyPending_ = true;
      scheduler_.Forget(c.get());
    }
  }
  // Only the root is queued; FlushDestroys collects the subtree again as it stands then.
  pendingDestroy_.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  // The component stays in its object until FlushDestroys, so pointers to it hold for the rest of
  // the frame.
  scheduler_.Forget(component);
  pendingComponentDestroy_.push_back(component);
}

GameObject* Scene::Find(const std::string& name) const {
  for (GameObject* o : labels_.Named(name)) {
    // Inactive objects and those marked by Destroy are passed over, so a destroyed object
    // disappears from searches before it is freed.
    if (Searchable(*o)) return o;
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (GameObject* o : labels_.Tagged(tag)) {
    if (Searchable(*o)) return o;
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : labels_.Tagged(tag)) {
    if (Searchable(*o)) out.push_back(o);
  }
  return out;
}

void Scene::JoinHooks(Component& c) {
  for (HookList* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_}) list->Add(&c);
}

void Scene::LeaveHooks(const Component& c) {
  for (HookList* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_}) list->Remove(&c);
}

void Scene::RunFixedUpdate() {
  fixedUpdaters_.Walk([](Component& c) { c.FixedUpdate(); });
}

void Scene::RunSystemsFixedStep(float dt) {
  // By index, because a step may ask for a system not used before, and System<S>() then appends to
  // systems_.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FixedStep(dt);
}

void Scene::RunStart() {
  // Start may enable further components; they start in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // A component disabled before its turn is dropped from the queue; as started_ stays false, its
    // next enable queues it again.
    if (c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    // Joined before Start runs, with started_ already set, so that if Start moves the object,
    // MoveTo takes it out of these lists and into the target's.
    c->scene()->JoinHooks(*c);
    c->Start();
  }
  pendingStart_.clear();
}

void Scene::RunUpdate() {
  updaters_.Walk([](Component& c) { c.Update(); });
}

void Scene::RunScheduler() { scheduler_.Run(); }

void Scene::RunSystemsAnimate(float dt) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Animate(dt);
}

void Scene::RunLateUpdate() {
  lateUpdaters_.Walk([](Component& c) { c.LateUpdate(); });
}

// Gives an object its last hooks without freeing it: first the disable calls of its components,
// then their OnDestroy. An object that never went live gets neither.
void Scene::Teardown(GameObject& o) {
  for (size_t k = 0; k < o.components_.size(); ++k) {
    if (o.live_) DeliverEnable(*o.components_[k], false);
  }
  for (size_t k = 0; k < o.components_.size(); ++k) {
    Component& c = *o.components_[k];
    if (o.live_ && c.awoken_) c.OnDestroy();
    c.awoken_ = false;  // once only
    // Destroy did this already, but the hooks just run may have scheduled something new.
    scheduler_.Forget(&c);
  }
}

void Scene::FlushDestroys() {
  // Components go before objects, since a queued component may belong to an object that the second
  // loop frees.
  while (!pendingComponentDestroy_.empty()) {
    std::vector<Component*> batch;
    // The queue is swapped out so that hooks can queue more while the batch is walked; the outer
    // loop takes those in another round.
    batch.swap(pendingComponentDestroy_);
    for (Component* c : batch) {
      GameObject& o = *c->owner_;
      if (o.live_) DeliverEnable(*c, false);
      if (o.live_ && c->awoken_) c->OnDestroy();
      scheduler_.Forget(c);
      // The queue and the hook lists let go of the component before the erase below frees it.
      std::erase(pendingStart_, c);
      LeaveHooks(*c);
      std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
  }
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    // A child destroyed before its parent in the same frame is collected twice.
    std::vector<GameObject*> doomed;
    for (GameObject* root : batch) Collect(root, doomed);
    std::vector<GameObject*> seen;
    std::erase_if(doomed, [&seen](GameObject* o) {
      if (std::find(seen.begin(), seen.end(), o) != seen.end()) return true;
      seen.push_back(o);
      return false;
    });
    // Every doomed object is torn down before any is freed, so a hook may still reach the others.
    for (GameObject* o : doomed) Teardown(*o);
    for (GameObject* o : doomed) {
      for (auto& c : o->components_) std::erase(pendingStart_, c.get());
    }
    // Freeing an object unhooks it from a surviving parent without further hooks.
    index_.LeaveDestroyed();
    std::vector<GameObject*> gone;
    for (const auto& o : objects_) {
      if (o->destroyPending_) gone.push_back(o.get());
    }
    // Labels and hook lists are purged while the objects still exist, because the erase frees them
    // along with their components.
    labels_.Remove(gone);
    for (HookList* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_}) list->RemoveDestroyed();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
  }
}

void Scene::MoveTo(GameObject* root, Scene& target) {
  if (&target == this) return;
  ++moves_;
  // The parent, if there is one, stays in this scene, so the root is detached first.
  root->transform()->SetParent(nullptr, true);
  std::vector<GameObject*> tree;
  Collect(root, tree);
  for (GameObject* o : tree) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
    if (it == objects_.end()) continue;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    index_.Leave(*owned);
    labels_.Remove({owned.get()});
    // What the object's components have pending goes with them.
    for (auto& c : owned->components_) {
      scheduler_.MoveOwner(c.get(), target.scheduler_);
      // A component still waiting for Start will get it from the target's RunStart.
      if (std::erase(pendingStart_, c.get()) > 0) target.pendingStart_.push_back(c.get());
      LeaveHooks(*c);
    }
    owned->scene_ = &target;
    // Renumbered in the target's own sequence, so moved objects come after those already there,
    // and parents before their children.
    owned->order_ = target.nextOrder_++;
    target.objects_.push_back(std::move(owned));
    target.index_.Joined(*target.objects_.back());
    target.labels_.Add(*target.objects_.back());
    for (auto& c : target.objects_.back()->components_) {
      // Components not yet started are in no hook list; RunStart enters them in the target's
      // lists.
      if (c->started_) target.JoinHooks(*c);
    }
  }
}

}  // namespace platform
