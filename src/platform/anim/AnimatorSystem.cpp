/*
 * Keeps raw Animator pointers sorted by order_ and calls Advance on them from Animate. While that
 * loop runs, the list must not shift: arrivals wait in pending_, leavers become null slots, and
 * EndPass settles both. An animator's system_ points back here and decides whether Register and
 * Unregister act.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

AnimatorSystem::AnimatorSystem(Scene& scene) : SceneSystem(scene), library_(scene.engine().resources()) {}

AnimatorSystem::~AnimatorSystem() {
  for (Animator* a : animators_) {
    if (a) a->system_ = nullptr;
  }
  for (Animator* a : pending_) a->system_ = nullptr;
}

void AnimatorSystem::Insert(Animator* animator) {
  // An equal order_ goes behind those present; this can happen when an animator brings its number
  // from another scene's system.
  auto at = std::upper_bound(animators_.begin(), animators_.end(), animator->order_,
                             [](uint64_t order, const Animator* a) { return order < a->order_; });
  animators_.insert(at, animator);
}

void AnimatorSystem::Register(Animator* animator) {
  if (animator->system_ == this) return;
  if (animator->system_) animator->system_->Unregister(animator);
  animator->system_ = this;
  // The number is given once and Unregister keeps it, so with 1, 2, 3 listed, 2 can leave and
  // later return between 1 and 3.
  if (animator->order_ == 0) animator->order_ = ++nextOrder_;
  if (iterating_) {
    pending_.push_back(animator);
  } else {
    Insert(animator);
  }
}

void AnimatorSystem::Unregister(Animator* animator) {
  if (animator->system_ != this) return;
  animator->system_ = nullptr;
  std::erase(pending_, animator);
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  if (iterating_) {
    *it = nullptr;
  } else {
    animators_.erase(it);
  }
}

std::vector<Animator*> AnimatorSystem::animators() const {
  std::vector<Animator*> out;
  for (Animator* a : animators_) {
    if (a) out.push_back(a);
  }
  return out;
}

void AnimatorSystem::Animate(float dt) {
  const float unscaled = scene().engine().time().unscaledDeltaTime;
  struct PassScope {
    AnimatorSystem& s;
    // Being a destructor, this also runs when Advance throws; otherwise iterating_ would stay set
    // and later arrivals would remain in pending_.
    ~PassScope() { s.EndPass(); }
  } pass{*this};
  iterating_ = true;
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i];
    if (!a) continue;
    if (a->scene() != &scene()) {
      // Its object moved to another scene (kept across loads): it is animated there.
      Unregister(a);
      a->scene()->System<AnimatorSystem>().Register(a);
      continue;
    }
    a->Advance(a->unscaledTime ? unscaled : dt);
  }
}

void AnimatorSystem::EndPass() {
  iterating_ = false;
  std::erase(animators_, nullptr);
  std::vector<Animator*> arrived;
  arrived.swap(pending_);
  for (Animator* a : arrived) Insert(a);
}

}  // namespace platform
