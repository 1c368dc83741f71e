/*
 * Holds an object's components, active state and message delivery, and reports changes to its
 * scene. Attach takes ownership of a component and has the scene index it, but hooks go out only
 * once the object is live. SetActive and a change of parent both end in RefreshActive, which
 * carries the result down the child tree.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Trace.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace platform {

GameObject::GameObject(Scene* scene, std::string n) : name(this, std::move(n)), scene_(scene), transform_(this) {}

GameObject::~GameObject() {
  Trace::Forget(this);
  // Children are owned by the scene too; only unhook the links.
  for (Transform* child : std::vector<Transform*>(transform_.children())) {
    child->parent_ = nullptr;
    child->Stale();
  }
  transform_.children_.clear();
  if (transform_.parent_) {
    auto& siblings = transform_.parent_->children_;
    std::erase(siblings, &transform_);
    transform_.parent_ = nullptr;
  }
}

bool GameObject::c_destroyPending(const Component* c) { return c->destroyPending_; }

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  static unsigned long long attached = 0;
  raw->owner_ = this;
  raw->attachOrder_ = ++attached;
  components_.push_back(std::move(component));
  scene_->IndexAdded(*this, *raw);
  if (live_) scene_->DeliverAdded(*raw);
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::OnParentChanged() { RefreshActive(); }

void GameObject::Relabelled() { scene_->IndexRelabelled(*this); }

void GameObject::RefreshActive() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  if (now != activeInHierarchy_) {
    // Stored before the recursion because each child reads its parent's flag: under an inactive
    // parent, a child whose own flag is true still comes out inactive.
    activeInHierarchy_ = now;
    if (live_) scene_->DeliverActivation(*this, now);
  }
  for (Transform* child : std::vector<Transform*>(transform_.children())) {
    child->gameObject()->RefreshActive();
  }
}

bool GameObject::SendMessage(const std::string& message, const MessageArg& arg) {
  bool handled = false;
  // Walks by index and rereads the size, so a handler that attaches a component cannot invalidate
  // the loop.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending_ || !c->enabled()) continue;
    // Send stands on the left of || so that later components still get the message after one has
    // handled it.
    handled = MessageTable::Send(*c, message, arg) || handled;
  }
  return handled;
}

}  // namespace platform
