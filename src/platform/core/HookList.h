#pragma once
// The components of a scene that take one per-frame hook (frame, physics-step or after-frame
// update), in the order the scene walks its objects and each object its components. A walk
// visits only these instead of every component of every object; whether a visited component
// runs (enabled, active, started, not going) is still checked as it comes up, so that a hook
// that switches another component on or off is seen within the same pass.
//
// A component joins when it starts. One that leaves the hook to the empty default says so the
// first time it is called, and is dropped after that pass.
#include <cstdint>
#include <vector>

namespace platform {

class Component;

class HookList {
 public:
  explicit HookList(std::uint8_t hook) : hook_(hook) {}

  void Add(Component* component);
  // Safe during a walk: the entry is left empty until the walk ends.
  void Remove(const Component* component);
  // Drops every component whose object or self is about to be freed.
  void RemoveDestroyed();
  void Clear();
  size_t size() const { return items_.size(); }

  template <class Run>
  void Walk(Run run) {
    Prepare();
    ++walking_;
    // Components that join during the pass wait for the next one.
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = items_[i];
      if (!c || !Runnable(*c)) continue;
      run(*c);
      if (Skips(*c)) holes_ = true;
    }
    --walking_;
    Tidy();
  }

 private:
  static bool Runnable(const Component& c);
  bool Skips(const Component& c) const;
  void Prepare();
  void Tidy();

  std::uint8_t hook_;
  std::vector<Component*> items_;
  bool unsorted_ = false;
  bool holes_ = false;
  int walking_ = 0;
};

}  // namespace platform
