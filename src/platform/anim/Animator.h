#pragma once
// The animation state machine of an object (a fighter's model, a UI widget). It plays the
// states of a controller asset, raises the clips' animation events as messages on its own
// object, runs state hooks, writes root motion to its object's local position and bone
// poses to the bones below it. Advanced once per frame by the scene's animator system.
//
// Formats: AnimatorController.h (controllers), AnimationClip.h (clips), Rig.h (rigs).
//
// What a frame does, layer by layer (Advance(dt)):
//  - The state playing (the destination, during a blend) advances by dt x its speed (state
//    speed x its speed parameter x `speed`). It raises the events of its clip whose time lies
//    in (previous time, new time]: a looping clip once per pass crossed, a non-looping clip
//    stops at its end, so an event at the end fires exactly once. A state's start raises the
//    events at its start time at once. A blend's source advances too but raises nothing.
//  - A blend whose duration has passed ends: the source's exit hooks run.
//  - Transitions are tested, any-state ones first, then the state's own, in list order; the
//    first whose conditions all hold wins (one per layer per frame) and consumes only its own
//    triggers. Triggers stay set until consumed or reset. The destination starts at once: its
//    enter hooks run, then the exit hooks of what stopped playing (the source at once for a
//    zero duration; an interrupted blend's source), then its clip's start events.
//    Transitions are tested during blends too; a new one cuts the blend short.
//  - Then the pose: layers in order, each blended over the ones below by its weight (the
//    weight scales only the pose; every layer raises its events and runs its hooks).
//  - Root motion (layer 0's playing state only, not a blend's source): the change of the
//    clip's root-motion track over the frame, turned by the object's local rotation (keys are
//    in the model's facing frame, +z forward) and mirrored with the state, is added to the
//    object's local position. Untouched by others, the local position is thus where the state
//    started plus the track's value; code that takes root motion each frame and resets the
//    local position to zero gets the frame's motion.
// A hook or event that moves the animator on (Play, or a state change it causes) cuts the
// rest of that state's hooks and events for the frame. A state's exit calls go to the hooks
// whose enter call ran, so each hook sees enter and exit paired.
//
// Overrides replace the clip of every state of that name, at once: a state that plays keeps
// its point in the pass (the same fraction of the new clip) and raises the new clip's events
// from there; it does not restart (the trigger that usually follows restarts it).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClipRef.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/Component.h"

namespace platform {

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0.0f;  // 0 at the start, 1 at the end of one pass (grows past 1 when looping)
  float length = 0.0f;          // seconds of one pass at speed 1
  float speed = 1.0f;           // current playback speed (state speed x its multiplier x animator speed)
  bool loop = false;
  bool IsName(const std::string& n) const { return name == n; }
};

class Animator;

// A hook attached to a controller state, created from the registry by type name
// (StateHookRegistry.h). Each animator has its own instances.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {}
};

// A component that receives an animated alpha value (UI widgets).
class AlphaReceiver {
 public:
  virtual ~AlphaReceiver() = default;
  virtual void SetAnimatedAlpha(float alpha) = 0;
};

class AnimatorRuntime;
class AnimatorSystem;

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;
  static void DescribeFields(Fields<Animator>& f);

  // Designer values.
  std::string controller;  // asset path, "anim/controllers/Fighter" (".json" optional)
  bool applyRootMotion = true;
  float speed = 1.0f;
  bool unscaledTime = false;  // advances by real time (menus shown while the game is paused)

  // Parameters by name. A name the controller lacks (or of another type) is logged once and
  // ignored. SetBool/GetBool also accept triggers.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  // Moves the float towards `value`, critically damped over about `dampTime` seconds.
  void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  int layerCount() const;
  int GetLayerIndex(const std::string& name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // The state playing (the destination during a blend). Before the first advance: the
  // default state at time 0.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // Jumps to a state at once (no blend), entering it. Layer -1: the first layer that has it.
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0.0f);

  // Replaces the clip of the slot named by a state, at once (a playing state switches clip).
  // An empty clip removes the override.
  void SetOverride(const std::string& stateName, const AnimationClipRef& clip);
  AnimationClipRef GetOverride(const std::string& stateName) const;
  void ClearOverrides();

  // Looks the bones up again (after bones were added below the object).
  void Rebind();

  // Advances by dt seconds: transitions, hooks, events, root motion, poses. Calls made from
  // this animator's own hooks and events are ignored.
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;
  std::unique_ptr<AnimatorRuntime> runtime_;
  AnimatorSystem* system_ = nullptr;  // where it is registered; cleared by the system's end
  uint64_t order_ = 0;                // update order in that system (0: never registered)
};

}  // namespace platform
