#pragma once
// The playing side of an Animator (internal to the animator module): parameter values, the
// state each layer plays, blends, hooks, events, clip overrides, root motion and the pose.
// Animator.h states the behaviour; this header is not for game code.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorPose.h"

namespace platform {

class AnimationLibrary;
struct AnimationClip;

struct AnimatorPlayback {
  int state = -1;
  std::shared_ptr<const AnimationClip> clip;  // null: an empty pass of 1 s
  const ClipBinding* binding = nullptr;
  float time = 0.0f;            // seconds into the current pass
  int loops = 0;                // passes completed (looping states)
  float prevNormalized = 0.0f;  // normalized time before this frame's advance
  size_t hooksEntered = 0;      // hooks whose enter call ran: only they get the exit call
  bool valid() const { return state >= 0; }
};

struct AnimatorLayerState {
  AnimatorPlayback current;  // the destination during a blend
  AnimatorPlayback source;   // the state blended away from
  bool blending = false;
  float blendElapsed = 0.0f;
  float blendDuration = 0.0f;
  float weight = 1.0f;
  bool entered = false;
  unsigned generation = 0;  // counts state changes, so that a step can tell a handler moved it on
  std::vector<std::shared_ptr<const AnimationClip>> stateClips;            // per state: override or default
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> hooks;  // per state
};

struct AnimatorParameterValue {
  float value = 0.0f;
  bool set = false;       // bools and triggers
  float velocity = 0.0f;  // of damped float changes
};

class AnimatorRuntime {
 public:
  explicit AnimatorRuntime(Animator& owner) : owner_(owner) {}

  // Loads the owner's controller if needed; false when it has none.
  bool EnsureController();

  void SetTrigger(const std::string& name, bool set);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name);
  void SetFloat(const std::string& name, float value);
  void SetFloatDamped(const std::string& name, float value, float dampTime, float deltaTime);
  float GetFloat(const std::string& name);
  bool HasParameter(const std::string& name);

  int layerCount();
  int GetLayerIndex(const std::string& name);
  float GetLayerWeight(int layer);
  void SetLayerWeight(int layer, float weight);
  AnimatorStateInfo StateInfo(int layer);
  bool IsInTransition(int layer);
  void Play(const std::string& state, int layer, float normalizedTime);

  void SetOverride(const std::string& stateName, const AnimationClipRef& clip);
  AnimationClipRef GetOverride(const std::string& stateName) const;
  void ClearOverrides();
  void Rebind();

  void Advance(float dt);

 private:
  enum class Fired { Done, ClipSwitched, MovedOn };
  struct PendingExit {
    int layer;
    int state;
    size_t hooks;
    AnimatorStateInfo info;
  };
  class Busy;

  AnimationLibrary& Library() const;
  void Load(const std::string& path);
  std::unique_ptr<StateMachineBehaviour> MakeHook(const AnimatorController& c, const StateHookDef& hookDef);
  std::shared_ptr<const AnimationClip> ClipFor(const AnimatorStateDef& state);
  int Parameter(const std::string& name, const char* use, bool allowFloat, bool allowBool, bool allowTrigger);
  void Warn(const std::string& key, const std::string& text);

  const AnimatorStateDef& StateDef(int layer, const AnimatorPlayback& pb) const;
  float Length(const AnimatorPlayback& pb) const;
  bool Loops(int layer, const AnimatorPlayback& pb) const;
  float Normalized(const AnimatorPlayback& pb) const;
  float EffectiveSpeed(int layer, const AnimatorPlayback& pb) const;
  bool Mirrored(int layer, const AnimatorPlayback& pb) const;
  AnimatorStateInfo InfoOf(int layer, const AnimatorPlayback& pb) const;

  void StepLayer(int layer, float dt);
  bool AdvancePlayback(int layer, AnimatorPlayback& pb, float dt, bool drives);
  Fired FireEvents(int layer, const AnimationClip& clip, float from, float to, bool inclusive, unsigned generation,
                   const AnimatorPlayback& pb);
  // One pass in list order (any state first); the first that holds is taken.
  void EvaluateTransitions(int layer, bool withExitTimes);
  bool Holds(int layer, const StateTransition& t, const AnimatorPlayback& pb) const;
  bool ExitReached(int layer, float exitTime, const AnimatorPlayback& pb) const;
  void Take(int layer, const StateTransition& t);
  AnimatorPlayback MakePlayback(int layer, int state, float normalizedTime);
  void BeginState(int layer, int state, float normalizedTime, float duration);
  void FinishBlend(int layer);
  void QueueExit(int layer, const AnimatorPlayback& pb);
  void DrainExits();
  void SwitchClip(int layer, AnimatorPlayback& pb, const std::shared_ptr<const AnimationClip>& clip);
  void WritePose();
  void ApplyRootMotion();

  Animator& owner_;
  std::string loadedPath_;
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<AnimatorParameterValue> params_;
  std::vector<AnimatorLayerState> layers_;
  std::map<std::string, AnimationClipRef> overrides_;
  AnimatorPose pose_;
  std::deque<PendingExit> exits_;
  bool draining_ = false;
  int busy_ = 0;  // inside a hook or an event: the graph must not be swapped
  bool advancing_ = false;
  Vec3 rootDelta_{0.0f};
  std::set<std::string> warned_;
};

}  // namespace platform
