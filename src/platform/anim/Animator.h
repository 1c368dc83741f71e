#pragma once
// The animation state machine of an object (a fighter's model, a UI widget). It plays the
// states of a controller asset, raises the clips' animation events as messages on its own
// object, runs state hooks, writes root motion to its object's local position and bone
// poses to the bones below it. Advanced once per frame by the scene's animator system.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClipRef.h"
#include "platform/assets/Fields.h"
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

// A hook attached to a controller state, created from the registry by type name.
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

struct AnimatorRuntime;

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;
  static void DescribeFields(Fields<Animator>& f);

  // Designer values.
  std::string controller;        // asset path, "anim/controllers/Fighter"
  bool applyRootMotion = true;
  float speed = 1.0f;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  int layerCount() const;
  int GetLayerIndex(const std::string& name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // Jumps to a state at once (no blend), entering it.
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0.0f);

  // Replaces the clip of the slot named by a state, at once (a playing state switches clip).
  void SetOverride(const std::string& stateName, const AnimationClipRef& clip);
  AnimationClipRef GetOverride(const std::string& stateName) const;

  // Advances by dt seconds: transitions, hooks, events, root motion, poses.
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<AnimatorRuntime> runtime_;
};

}  // namespace platform
