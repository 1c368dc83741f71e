/*
 * Keeps the components that take one hook in scene order and lets a walk visit them while hooks
 * add or remove entries. Add appends and only notes that the order was broken; Prepare sorts
 * before the next outermost walk. Removals during a walk leave null entries, which Tidy erases
 * once no walk is running.
 */
#include "platform/core/HookList.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
namespace {

// The scene's walking order: objects in the scene's order, an object's components in the
// order they were added.
bool Before(const Component* a, const Component* b) {
  // Object order decides first: a component attached 9th, on object 2, comes before one attached
  // 4th, on object 5.
  const unsigned long long oa = a->gameObject()->order(), ob = b->gameObject()->order();
  return oa != ob ? oa < ob : a->attachOrder() < b->attachOrder();
}

}  // namespace

void HookList::Add(Component* component) {
  if (component->SkipsHook(hook_)) return;
  if (!items_.empty() && (!items_.back() || !Before(items_.back(), component))) unsorted_ = true;
  items_.push_back(component);
}

void HookList::Remove(const Component* component) {
  auto it = std::find(items_.begin(), items_.end(), component);
  if (it == items_.end()) return;
  // Erasing here would shift later entries under the index of the running walk, which could then
  // miss one.
  if (walking_ > 0) {
    *it = nullptr;
    holes_ = true;
  } else {
    items_.erase(it);
  }
}

void HookList::RemoveDestroyed() {
  for (Component*& c : items_) {
    if (c && (c->destroyPending() || c->gameObject()->destroyPending())) {
      c = nullptr;
      holes_ = true;
    }
  }
  if (walking_ == 0) Tidy();
}

void HookList::Clear() {
  if (walking_ > 0) {
    std::fill(items_.begin(), items_.end(), nullptr);
    holes_ = true;
  } else {
    items_.clear();
  }
}

bool HookList::Skips(const Component& c) const { return c.SkipsHook(hook_); }

bool HookList::Runnable(const Component& c) {
  const GameObject& o = *c.gameObject();
  return o.live() && o.activeInHierarchy() && !o.destroyPending() && c.enabled() && c.started() && !c.destroyPending();
}

void HookList::Prepare() {
  // Sorting in a nested walk would move entries under the outer one, so the flag stays set until a
  // later walk.
  if (!unsorted_ || walking_ > 0) return;
  std::sort(items_.begin(), items_.end(), [](const Component* a, const Component* b) {
    // Empty entries only exist between walks when a removal came in one; they sort last.
    if (!a || !b) return a != nullptr && b == nullptr;
    return Before(a, b);
  });
  unsorted_ = false;
}

void HookList::Tidy() {
  if (walking_ > 0) return;
  if (!holes_) return;
  std::erase_if(items_, [this](const Component* c) { return !c || c->SkipsHook(hook_); });
  holes_ = false;
}

}  // namespace platform
