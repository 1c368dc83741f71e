#pragma once
// Advances every enabled Animator of a scene once per frame (frame step 6), in the order
// they were first enabled (creation order for objects made enabled). Animators register in
// OnEnable and leave in OnDisable; one enabled during the pass starts in the next frame.
// Also holds the scene's parsed clips and controllers.
#include <cstdint>
#include <vector>

#include "platform/anim/AnimationLibrary.h"
#include "platform/core/SceneSystem.h"

namespace platform {

class Animator;

class AnimatorSystem : public SceneSystem {
 public:
  explicit AnimatorSystem(Scene& scene);
  ~AnimatorSystem() override;

  void Animate(float dt) override;

  void Register(Animator* animator);
  void Unregister(Animator* animator);
  // Registered animators in update order.
  std::vector<Animator*> animators() const;
  AnimationLibrary& library() { return library_; }

 private:
  void Insert(Animator* animator);
  void EndPass();

  AnimationLibrary library_;
  std::vector<Animator*> animators_;  // by order; null where one left during a pass
  std::vector<Animator*> pending_;    // registered during a pass
  bool iterating_ = false;
  uint64_t nextOrder_ = 0;
};

}  // namespace platform
