/*
 * Runs an animator controller on one object: parameters choose transitions, playbacks advance
 * through clips, events and hooks call game code, and the pose and root motion go to the
 * transforms. Advance steps the layers in order, then writes the pose, then applies root motion.
 * Game code may call back in during a step, so BeginState raises the layer's generation, and code
 * that has just called out compares it before touching the playback again. The controller loads on
 * first use and is not swapped while a handler or a step runs.
 */
#include "platform/anim/AnimatorRuntime.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/assets/CloneMap.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

// Marks a call out to game code (hook or event): the controller is never swapped under it.
class AnimatorRuntime::Busy {
 public:
  // A count and not a flag, because calls nest: a hook may call Play, which runs further hooks
  // before the first one returns.
  explicit Busy(AnimatorRuntime& r) : r_(r) { ++r_.busy_; }
  ~Busy() { --r_.busy_; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  AnimatorRuntime& r_;
};

namespace {

// Clears a flag however the scope is left (a handler may throw).
class FlagScope {
 public:
  // Does not nest, since the inner scope would clear the flag for the outer one. Advance and
  // DrainExits therefore test their flag before creating one.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// Critically damped approach of `target` (the walk blend's damping).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite for a damp time of zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step passed the target from either side. It then lands on the target and drops
  // the velocity, so the value does not swing back.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

}  // namespace

// ---- loading ---------------------------------------------------------------------------

AnimationLibrary& AnimatorRuntime::Library() const { return owner_.scene()->System<AnimatorSystem>().library(); }

// Compares the path the owner asks for with the loaded one, so a changed path takes effect at the
// next call that needs the controller. During a handler or a step the old controller stays,
// because callers up the stack hold references into layers_. An empty path unloads, but overrides_
// is kept for the next controller.
bool AnimatorRuntime::EnsureController() {
  const std::string& wanted = owner_.controller;
  if (controller_ && loadedPath_ == wanted) return true;
  if (busy_ > 0 || advancing_) return controller_ != nullptr;
  if (wanted.empty()) {
    controller_.reset();
    loadedPath_.clear();
    layers_.clear();
    params_.clear();
    return false;
  }
  Load(wanted);
  return true;
}

// An override replaces the state's default clip by state name. With neither, the result is null
// and the state plays as an empty second.
std::shared_ptr<const AnimationClip> AnimatorRuntime::ClipFor(const AnimatorStateDef& state) {
  auto it = overrides_.find(state.name);
  const std::string& path = it != overrides_.end() ? it->second.path : state.clip.path;
  return path.empty() ? nullptr : Library().Clip(path);
}

// Makes an instance per animator, so fields a hook changes while running are not shared with other
// animators using the same controller. Copying the decoded prototype avoids decoding the JSON
// again.
std::unique_ptr<StateMachineBehaviour> AnimatorRuntime::MakeHook(const AnimatorController& c,
                                                                 const StateHookDef& hookDef) {
  std::unique_ptr<StateMachineBehaviour> hook = hookDef.type->create();
  if (hookDef.prototype) {
    // Hooks hold no references to scene objects: nothing to point elsewhere.
    hookDef.type->copy(*hookDef.prototype, *hook, CloneMap());
    return hook;
  }
  DecodeContext ctx(c.file, &Library().resources());
  ctx.SetBasePath(hookDef.jsonPath);
  hookDef.type->decode(hookDef.fields, *hook, ctx);
  return hook;
}

// Builds layers, clips, hooks and parameters in locals and moves them in at the end, so a throw
// from a bad clip or hook leaves the previous controller and its state in place. No state is
// entered here; StepLayer does that on the first advance.
void AnimatorRuntime::Load(const std::string& path) {
  AnimationLibrary& library = Library();
  std::shared_ptr<const AnimatorController> c = library.Controller(path);
  pose_.SetRoot(owner_.transform());
  std::vector<AnimatorLayerState> layers(c->layers.size());
  for (size_t i = 0; i < c->layers.size(); ++i) {
    const AnimatorLayerDef& def = c->layers[i];
    AnimatorLayerState& layer = layers[i];
    layer.weight = def.weight;
    layer.hooks.resize(def.states.size());
    for (size_t s = 0; s < def.states.size(); ++s) {
      const AnimatorStateDef& state = def.states[s];
      // Overrides set before the controller was loaded apply here.
      auto it = overrides_.find(state.name);
      const std::string& clip = it != overrides_.end() ? it->second.path : state.clip.path;
      layer.stateClips.push_back(clip.empty() ? nullptr : library.Clip(clip));
      for (const StateHookDef& hookDef : state.hooks) layer.hooks[s].push_back(MakeHook(*c, hookDef));
    }
  }
  std::vector<AnimatorParameterValue> params(c->parameters.size());
  for (size_t i = 0; i < params.size(); ++i) {
    params[i].value = c->parameters[i].defaultFloat;
    params[i].set = c->parameters[i].defaultBool;
  }
  controller_ = std::move(c);
  loadedPath_ = path;
  layers_ = std::move(layers);
  params_ = std::move(params);
  // Queued exits index the layers and hooks just replaced, so they must not outlive them.
  exits_.clear();
}

// Logs once per key for this animator, so a bad name used every frame does not flood the log.
void AnimatorRuntime::Warn(const std::string& key, const std::string& text) {
  if (!warned_.insert(key).second) return;
  Log::Warning("Animator on \"" + owner_.gameObject()->name + "\" (" + loadedPath_ + "): " + text);
}

// ---- parameters ------------------------------------------------------------------------

int AnimatorRuntime::Parameter(const std::string& name, const char* use, bool allowFloat, bool allowBool,
                               bool allowTrigger) {
  // The parameter getters and setters come through here, so the first of them loads the
  // controller. A missing name or a wrong type warns and gives -1, on which setters do nothing and
  // getters return false or 0.
  if (!EnsureController()) return -1;
  const int i = controller_->FindParameter(name);
  if (i < 0) {
    Warn("param:" + name, std::string(use) + ": no parameter \"" + name + "\"");
    return -1;
  }
  const AnimatorParameterType type = controller_->parameters[static_cast<size_t>(i)].type;
  const bool ok = (type == AnimatorParameterType::Float && allowFloat) ||
                  (type == AnimatorParameterType::Bool && allowBool) ||
                  (type == AnimatorParameterType::Trigger && allowTrigger);
  if (!ok) {
    Warn(std::string("type:") + use + name, std::string(use) + ": \"" + name + "\" is a parameter of another type");
    return -1;
  }
  return i;
}

void AnimatorRuntime::SetTrigger(const std::string& name, bool set) {
  const int i = Parameter(name, set ? "SetTrigger" : "ResetTrigger", false, false, true);
  if (i >= 0) params_[static_cast<size_t>(i)].set = set;
}

// Bools and triggers share the `set` flag, and a trigger is accepted here as well. Setting one
// true is the same as SetTrigger.
void AnimatorRuntime::SetBool(const std::string& name, bool value) {
  const int i = Parameter(name, "SetBool", false, true, true);
  if (i >= 0) params_[static_cast<size_t>(i)].set = value;
}

bool AnimatorRuntime::GetBool(const std::string& name) {
  const int i = Parameter(name, "GetBool", false, true, true);
  return i >= 0 && params_[static_cast<size_t>(i)].set;
}

void AnimatorRuntime::SetFloat(const std::string& name, float value) {
  const int i = Parameter(name, "SetFloat", true, false, false);
  if (i < 0) return;
  params_[static_cast<size_t>(i)].value = value;
  // Drops the speed left over from SetFloatDamped, so the next damped call starts from rest at the
  // new value.
  params_[static_cast<size_t>(i)].velocity = 0.0f;
}

// Moves one step towards the value, keeping the velocity in the parameter between calls, so it has
// to be called repeatedly to arrive. A zero, negative or NaN deltaTime leaves the parameter as it
// is.
void AnimatorRuntime::SetFloatDamped(const std::string& name, float value, float dampTime, float deltaTime) {
  const int i = Parameter(name, "SetFloat", true, false, false);
  if (i < 0) return;
  AnimatorParameterValue& p = params_[static_cast<size_t>(i)];
  if (!(deltaTime > 0.0f)) return;
  p.value = SmoothDamp(p.value, value, p.velocity, dampTime, deltaTime);
}

float AnimatorRuntime::GetFloat(const std::string& name) {
  const int i = Parameter(name, "GetFloat", true, false, false);
  return i >= 0 ? params_[static_cast<size_t>(i)].value : 0.0f;
}

// Asks the controller directly, so a missing name is an answer here and logs no warning.
bool AnimatorRuntime::HasParameter(const std::string& name) {
  return EnsureController() && controller_->FindParameter(name) >= 0;
}

// ---- layers and states -----------------------------------------------------------------

int AnimatorRuntime::layerCount() { return EnsureController() ? static_cast<int>(layers_.size()) : 0; }

int AnimatorRuntime::GetLayerIndex(const std::string& name) {
  if (!EnsureController()) return -1;
  for (size_t i = 0; i < controller_->layers.size(); ++i) {
    if (controller_->layers[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

float AnimatorRuntime::GetLayerWeight(int layer) {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return layers_[static_cast<size_t>(layer)].weight;
}

void AnimatorRuntime::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    Warn("layer:" + std::to_string(layer), "SetLayerWeight: no layer " + std::to_string(layer));
    return;
  }
  layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Indexes without a check: the layer must exist and pb.state must be a real state, not the value
// of an empty playback.
const AnimatorStateDef& AnimatorRuntime::StateDef(int layer, const AnimatorPlayback& pb) const {
  return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(pb.state)];
}

// A state without a clip lasts one second, so its exit times still come due.
float AnimatorRuntime::Length(const AnimatorPlayback& pb) const { return pb.clip ? pb.clip->length : 1.0f; }

// The state's own flag wins when given, then the clip's. Without either the state does not loop.
bool AnimatorRuntime::Loops(int layer, const AnimatorPlayback& pb) const {
  return StateDef(layer, pb).loop.value_or(pb.clip ? pb.clip->loop : false);
}

// Whole passes plus the fraction of the current one: 2 loops and 0.3 s into a 0.6 s clip give 2.5.
float AnimatorRuntime::Normalized(const AnimatorPlayback& pb) const {
  return static_cast<float>(pb.loops) + pb.time / Length(pb);
}

// Multiplies the factors: state speed 1.5, animator speed 1 and a parameter at 2 play at 3. A
// speed parameter at 0 holds the state still.
float AnimatorRuntime::EffectiveSpeed(int layer, const AnimatorPlayback& pb) const {
  const AnimatorStateDef& s = StateDef(layer, pb);
  float speed = s.speed * owner_.speed;
  if (s.speedParameter >= 0) speed *= params_[static_cast<size_t>(s.speedParameter)].value;
  return speed > 0.0f ? speed : 0.0f;  // playing backwards is not supported; NaN stops too
}

bool AnimatorRuntime::Mirrored(int layer, const AnimatorPlayback& pb) const {
  const AnimatorStateDef& s = StateDef(layer, pb);
  return s.mirrorParameter >= 0 && params_[static_cast<size_t>(s.mirrorParameter)].set;
}

AnimatorStateInfo AnimatorRuntime::InfoOf(int layer, const AnimatorPlayback& pb) const {
  AnimatorStateInfo info;
  info.name = StateDef(layer, pb).name;
  info.normalizedTime = Normalized(pb);
  info.length = Length(pb);
  info.speed = EffectiveSpeed(layer, pb);
  info.loop = Loops(layer, pb);
  return info;
}

AnimatorStateInfo AnimatorRuntime::StateInfo(int layer) {
  if (layer < 0 || layer >= layerCount()) return {};
  const AnimatorLayerState& l = layers_[static_cast<size_t>(layer)];
  if (l.entered) return InfoOf(layer, l.current);
  // Not yet entered: what the first advance will start.
  AnimatorPlayback pending;
  pending.state = controller_->layers[static_cast<size_t>(layer)].defaultState;
  pending.clip = l.stateClips[static_cast<size_t>(pending.state)];
  return InfoOf(layer, pending);
}

bool AnimatorRuntime::IsInTransition(int layer) {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].blending;
}

// Starts the state at once, without a blend, so its hooks and start events run inside this call.
// Layer -1 takes the first layer that has the state; otherwise just the given layer is searched.
void AnimatorRuntime::Play(const std::string& state, int layer, float normalizedTime) {
  if (!EnsureController()) return;
  for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
    if (layer != -1 && i != layer) continue;
    const int s = controller_->layers[static_cast<size_t>(i)].FindState(state);
    if (s < 0) continue;
    BeginState(i, s, normalizedTime, 0.0f);
    return;
  }
  Warn("play:" + state, "Play: no state \"" + state + "\" in layer " + std::to_string(layer));
}

// ---- overrides -------------------------------------------------------------------------

void AnimatorRuntime::SetOverride(const std::string& stateName, const AnimationClipRef& clip) {
  if (clip.valid()) Library().Clip(clip.path);  // a bad clip throws before anything changes
  if (clip.valid()) {
    overrides_[stateName] = clip;
  } else {
    overrides_.erase(stateName);
  }
  // Without a controller the override is only stored, and Load picks it up later.
  if (!EnsureController()) return;
  bool found = false;
  for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
    const AnimatorLayerDef& def = controller_->layers[static_cast<size_t>(i)];
    const int s = def.FindState(stateName);
    if (s < 0) continue;
    found = true;
    AnimatorLayerState& l = layers_[static_cast<size_t>(i)];
    l.stateClips[static_cast<size_t>(s)] = ClipFor(def.states[static_cast<size_t>(s)]);
    // At once, also for what plays now: it goes on from the same point of its pass.
    if (l.entered && l.current.state == s) SwitchClip(i, l.current, l.stateClips[static_cast<size_t>(s)]);
    if (l.blending && l.source.state == s) SwitchClip(i, l.source, l.stateClips[static_cast<size_t>(s)]);
  }
  if (!found) Warn("override:" + stateName, "SetOverride: no state \"" + stateName + "\"");
}

AnimationClipRef AnimatorRuntime::GetOverride(const std::string& stateName) const {
  auto it = overrides_.find(stateName);
  return it == overrides_.end() ? AnimationClipRef{} : it->second;
}

// SetOverride erases from overrides_, which would break a loop running over the map itself, so the
// names are copied first.
void AnimatorRuntime::ClearOverrides() {
  std::vector<std::string> names;
  for (const auto& [name, clip] : overrides_) names.push_back(name);
  for (const std::string& name : names) SetOverride(name, {});
}

void AnimatorRuntime::SwitchClip(int layer, AnimatorPlayback& pb, const std::shared_ptr<const AnimationClip>& clip) {
  if (pb.clip == clip) return;
  // The fraction must be taken with the old clip's length, before the swap: 0.3 s into a 0.6 s
  // clip is 0.5, which becomes 0.5 s in a 1 s clip.
  const float pass = std::clamp(pb.time / Length(pb), 0.0f, 1.0f);
  pb.clip = clip;
  pb.binding = pose_.Bind(clip);
  pb.time = pass * Length(pb);
  // A clip that does not loop has one pass. Old loops left in the count would put its normalized
  // time past 1 and meet its exit time at once.
  if (!Loops(layer, pb)) pb.loops = 0;
}

// The playbacks hold pointers to bindings the pose has just dropped, so both are bound again
// before the next sample.
void AnimatorRuntime::Rebind() {
  pose_.Rebind();
  for (AnimatorLayerState& l : layers_) {
    l.current.binding = pose_.Bind(l.current.clip);
    l.source.binding = pose_.Bind(l.source.clip);
  }
}

// ---- the frame -------------------------------------------------------------------------

void AnimatorRuntime::Advance(float dt) {
  if (busy_ > 0 || advancing_) return;  // a handler advancing its own animator: ignored
  if (!EnsureController()) return;
  // A negative or NaN step counts as 0, but transitions are still tested and the pose is still
  // written.
  if (!(dt >= 0.0f)) dt = 0.0f;
  FlagScope advancing(advancing_);
  rootDelta_ = Vec3(0.0f);
  for (int i = 0; i < static_cast<int>(layers_.size()); ++i) StepLayer(i, dt);
  // The pose goes first because it may set this object's own position from UI tracks, which would
  // overwrite root motion applied before it.
  WritePose();
  ApplyRootMotion();
}

void AnimatorRuntime::StepLayer(int layer, float dt) {
  AnimatorLayerState& l = layers_[static_cast<size_t>(layer)];
  if (!l.entered) BeginState(layer, controller_->layers[static_cast<size_t>(layer)].defaultState, 0.0f, 0.0f);
  // Conditions set since the last frame (a new attack's trigger) switch state before the
  // old clip plays on, so its end events cannot land after the command that replaced it.
  // Exit-time transitions are tested after the advance, on the frame the time is reached.
  // The new state starts at its beginning at the end of this frame, as a transition taken
  // after the advance would.
  const unsigned before = l.generation;
  EvaluateTransitions(layer, false);
  // A raised generation means a transition was taken, or a hook or event it ran started yet
  // another state. That state is not advanced in this frame.
  if (l.generation != before) return;
  const unsigned generation = l.generation;
  // False means an event handler started another state, so what follows would act on the wrong
  // playback.
  if (!AdvancePlayback(layer, l.current, dt, true)) return;
  if (l.blending) {
    // The state blended away from keeps moving, but fires no events and adds no root motion.
    AdvancePlayback(layer, l.source, dt, false);
    l.blendElapsed += dt;
    if (l.blendElapsed >= l.blendDuration) FinishBlend(layer);
  }
  // Exit hooks run by FinishBlend may have called Play.
  if (l.generation != generation) return;
  // Tests transitions without an exit time again as well, so a trigger set by an event in this
  // step takes effect in the same frame.
  EvaluateTransitions(layer, true);
}

// Moves the playback by dt in windows that end at the clip's end, firing events and gathering root
// motion per window. At 0.9 s of a looping 1 s clip, a step of 0.3 s covers 0.9 to 1 and then 0 to
// 0.2. Returns false when a handler started another state, in which case pb may already describe
// that one.
bool AnimatorRuntime::AdvancePlayback(int layer, AnimatorPlayback& pb, float dt, bool drives) {
  const float length = Length(pb);
  const bool loop = Loops(layer, pb);
  // Set even when the speed is 0, so a paused looping state shows no movement to ExitReached and
  // does not cross its exit time again.
  pb.prevNormalized = Normalized(pb);
  float advance = dt * EffectiveSpeed(layer, pb);
  if (!(advance > 0.0f)) return true;
  const std::shared_ptr<const AnimationClip> clip = pb.clip;  // alive while handlers run
  const unsigned generation = layers_[static_cast<size_t>(layer)].generation;
  const bool root = drives && layer == 0 && clip && !clip->rootMotion.empty();
  const bool mirror = root && Mirrored(layer, pb);
  // With length 1 and an advance of 100.5, 99 passes are only counted and 1.5 s is played. Events
  // and root motion of the skipped passes are left out.
  if (loop && advance > 64.0f * length) {
    // Absurd speeds: skip whole passes rather than spin through them.
    const int skip = static_cast<int>(advance / length) - 1;
    pb.loops += skip;
    advance -= static_cast<float>(skip) * length;
  }
  float from = pb.time;
  // An event exactly at the starting time has already fired, in the last step or in BeginState, so
  // the first window leaves its start out. This also keeps a finished clip from repeating its end
  // event while it stands at its end.
  bool inclusive = false;
  for (;;) {
    const float end = from + advance;
    const bool wraps = loop && end >= length;
    const float to = std::min(end, length);
    advance = std::max(0.0f, advance - (to - from));
    pb.time = to;
    if (root) {
      // Taken per window, so the jump from the last key back to the first is not counted as
      // movement.
      const Vec3 d = clip->rootMotion.Sample(to) - clip->rootMotion.Sample(from);
      rootDelta_ += mirror ? AnimatorPose::MirrorOffset(d) : d;
    }
    if (drives && clip) {
      const Fired fired = FireEvents(layer, *clip, from, to, inclusive, generation, pb);
      if (fired == Fired::MovedOn) return false;
      // SwitchClip has already moved pb.time onto the new clip, so the rest of this step is
      // dropped and not measured against the old length.
      if (fired == Fired::ClipSwitched) return true;
    }
    if (!wraps) return true;
    // The next pass starts at 0, and an event at 0 belongs to it.
    pb.loops += 1;
    pb.time = 0.0f;
    from = 0.0f;
    inclusive = true;
  }
}

// Sends the events in (from, to], or in [from, to] when inclusive, and stops as soon as a handler
// starts a state or swaps the clip. Ending at the first event past `to` relies on the clip's
// events being sorted by time.
AnimatorRuntime::Fired AnimatorRuntime::FireEvents(int layer, const AnimationClip& clip, float from, float to,
                                                   bool inclusive, unsigned generation, const AnimatorPlayback& pb) {
  for (const AnimationEvent& e : clip.events) {
    if (e.time > to) break;
    if (inclusive ? e.time < from : e.time <= from) continue;
    {
      Busy busy(*this);
      owner_.gameObject()->SendMessage(e.name, e.arg);
    }
    if (layers_[static_cast<size_t>(layer)].generation != generation) return Fired::MovedOn;
    if (pb.clip.get() != &clip) return Fired::ClipSwitched;
  }
  return Fired::Done;
}

// Takes at most one transition per call, the first that holds: any-state ones in their listed
// order, then those of the current state. Those with an exit time are passed over unless
// withExitTimes is set.
void AnimatorRuntime::EvaluateTransitions(int layer, bool withExitTimes) {
  const AnimatorLayerDef& def = controller_->layers[static_cast<size_t>(layer)];
  const AnimatorPlayback& pb = layers_[static_cast<size_t>(layer)].current;
  // Most frames set no trigger: a transition whose first condition fails is passed over here,
  // before the full test.
  auto firstFails = [this](const StateTransition& t) {
    // Without conditions the exit time alone decides, which Holds checks.
    if (t.conditions.empty()) return false;
    const TransitionCondition& c = t.conditions.front();
    const bool set = params_[static_cast<size_t>(c.parameter)].set;
    return (c.mode == ConditionMode::Trigger || c.mode == ConditionMode::True) && !set;
  };
  for (const StateTransition& t : def.anyState) {
    if (!t.canTransitionToSelf && t.to == pb.state) continue;
    if (t.hasExitTime && !withExitTimes) continue;
    if (firstFails(t)) continue;
    if (Holds(layer, t, pb)) return Take(layer, t);
  }
  for (const StateTransition& t : def.states[static_cast<size_t>(pb.state)].transitions) {
    if (t.hasExitTime && !withExitTimes) continue;
    if (firstFails(t)) continue;
    if (Holds(layer, t, pb)) return Take(layer, t);
  }
}

// Changes nothing: triggers are cleared in Take, so a transition that fails on a later condition
// leaves them set. A NaN float meets neither Greater nor Less.
bool AnimatorRuntime::Holds(int layer, const StateTransition& t, const AnimatorPlayback& pb) const {
  if (t.hasExitTime && !ExitReached(layer, t.exitTime, pb)) return false;
  for (const TransitionCondition& c : t.conditions) {
    const AnimatorParameterValue& p = params_[static_cast<size_t>(c.parameter)];
    switch (c.mode) {
      case ConditionMode::Trigger:
      case ConditionMode::True:
        if (!p.set) return false;
        break;
      case ConditionMode::False:
        if (p.set) return false;
        break;
      case ConditionMode::Greater:
        if (!(p.value > c.threshold)) return false;
        break;
      case ConditionMode::Less:
        if (!(p.value < c.threshold)) return false;
        break;
    }
  }
  return true;
}

// For a looping state with exitTime 0.75, a step from 1.7 to 1.8 crosses the point, as floor(1.05)
// is 1 and floor(0.95) is 0. The next step, from 1.8 to 1.9, does not.
bool AnimatorRuntime::ExitReached(int layer, float exitTime, const AnimatorPlayback& pb) const {
  const float now = Normalized(pb);
  // A state that does not loop stops at 1, so a later exit time is treated as 1; otherwise it
  // could not be reached.
  if (!Loops(layer, pb)) return now >= std::min(exitTime, 1.0f);
  // From 1 up, the time counts over passes: 2.5 is met halfway through the third and stays met.
  if (exitTime >= 1.0f) return now >= exitTime;
  // A looping state below 1: on every pass whose window crosses the point.
  return now > pb.prevNormalized && std::floor(now - exitTime) > std::floor(pb.prevNormalized - exitTime);
}

void AnimatorRuntime::Take(int layer, const StateTransition& t) {
  // Clears the triggers before the state begins, so one that a hook or start event sets again is
  // kept for the next test.
  for (const TransitionCondition& c : t.conditions) {
    if (c.mode == ConditionMode::Trigger) params_[static_cast<size_t>(c.parameter)].set = false;
  }
  BeginState(layer, t.to, 0.0f, t.duration);
}

// Splits the normalized time into passes and seconds: 2.25 in a looping 0.8 s clip gives 2 loops
// and 0.2 s. Without looping it is held to 1, and a negative time becomes 0.
AnimatorPlayback AnimatorRuntime::MakePlayback(int layer, int state, float normalizedTime) {
  AnimatorPlayback pb;
  pb.state = state;
  pb.clip = layers_[static_cast<size_t>(layer)].stateClips[static_cast<size_t>(state)];
  pb.binding = pose_.Bind(pb.clip);
  const float t = std::max(0.0f, normalizedTime);
  if (Loops(layer, pb)) {
    pb.loops = static_cast<int>(std::floor(t));
    pb.time = (t - static_cast<float>(pb.loops)) * Length(pb);
  } else {
    pb.time = std::min(t, 1.0f) * Length(pb);
  }
  // The playback begins with an empty window, so an exit time before the starting point does not
  // count as crossed.
  pb.prevNormalized = Normalized(pb);
  return pb;
}

// Replaces the layer's current state; transitions, Play and the first step all end here. With a
// duration the old state becomes the blend source and its exit hooks wait until the blend ends or
// is interrupted. Without one they run in this call. Hooks and events may call back in and start
// another state, which raises the generation and makes this call stop early.
void AnimatorRuntime::BeginState(int layer, int state, float normalizedTime, float duration) {
  AnimatorLayerState& l = layers_[static_cast<size_t>(layer)];
  const unsigned generation = ++l.generation;
  if (l.blending) {
    // An interrupted blend drops its source at once.
    QueueExit(layer, l.source);
    l.source = {};
    l.blending = false;
  }
  AnimatorPlayback previous = std::move(l.current);
  l.current = MakePlayback(layer, state, normalizedTime);
  l.entered = true;
  // On first entry there is no previous state, so nothing blends or exits, whatever the duration.
  if (previous.valid() && duration > 0.0f) {
    l.source = std::move(previous);
    l.blending = true;
    l.blendElapsed = 0.0f;
    l.blendDuration = duration;
  } else if (previous.valid()) {
    QueueExit(layer, previous);
  }
  // Enter hooks first, then the exits of what stopped playing, then the clip's start events.
  const AnimatorStateInfo info = InfoOf(layer, l.current);
  auto& hooks = l.hooks[static_cast<size_t>(state)];
  for (size_t k = 0; k < hooks.size() && l.generation == generation; ++k) {
    // Counted before the call, so a hook that starts another state from OnStateEnter still gets
    // its exit. If the second of three hooks does so, the first two get OnStateExit and the third
    // gets neither call.
    l.current.hooksEntered = k + 1;
    Busy busy(*this);
    hooks[k]->OnStateEnter(owner_, info, layer);
  }
  // Runs even when a hook moved the layer on, so what has been queued still gets its exit.
  DrainExits();
  if (l.generation != generation || !l.current.clip) return;
  // An inclusive window of zero width fires the events exactly at the starting time, which
  // AdvancePlayback leaves out of its first window.
  FireEvents(layer, *l.current.clip, l.current.time, l.current.time, true, generation, l.current);
}

void AnimatorRuntime::FinishBlend(int layer) {
  AnimatorLayerState& l = layers_[static_cast<size_t>(layer)];
  // Cleared before the hooks run, so a hook that calls Play finds no blend to interrupt and the
  // source is not queued a second time.
  l.blending = false;
  QueueExit(layer, l.source);
  l.source = {};
  DrainExits();
}

// Copies the info and the hook count now, because the caller goes on to drop this playback before
// the hooks run.
void AnimatorRuntime::QueueExit(int layer, const AnimatorPlayback& pb) {
  if (!pb.valid()) return;
  exits_.push_back({layer, pb.state, pb.hooksEntered, InfoOf(layer, pb)});
}

// Runs exits in the order they were queued, including those that hooks add meanwhile. If a hook
// throws, the later entries stay queued for the next drain.
void AnimatorRuntime::DrainExits() {
  if (draining_) return;  // the outer drain runs what a hook queues
  FlagScope draining(draining_);
  while (!exits_.empty()) {
    // Copied and removed before the hooks run, as they may add to the queue.
    const PendingExit e = exits_.front();
    exits_.pop_front();
    auto& hooks = layers_[static_cast<size_t>(e.layer)].hooks[static_cast<size_t>(e.state)];
    // Goes through the hooks that were entered, not the whole list.
    for (size_t k = 0; k < e.hooks && k < hooks.size(); ++k) {
      Busy busy(*this);
      hooks[k]->OnStateExit(owner_, e.info, e.layer);
    }
  }
}

// Samples after the layers have stepped, so the pose shows the states and times this frame ended
// on. Mirroring is read from the parameter here, so a change shows at once, even in the middle of
// a state.
void AnimatorRuntime::WritePose() {
  pose_.BeginFrame();
  for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
    const AnimatorLayerState& l = layers_[static_cast<size_t>(i)];
    const PoseSample dest{l.current.binding, l.current.time, Mirrored(i, l.current)};
    if (l.blending) {
      const PoseSample source{l.source.binding, l.source.time, Mirrored(i, l.source)};
      // The division is sound because BeginState sets `blending` only with a duration above 0.
      const float blend = std::clamp(l.blendElapsed / l.blendDuration, 0.0f, 1.0f);
      pose_.AddLayer(&source, dest, blend, l.weight);
    } else {
      pose_.AddLayer(nullptr, dest, 1.0f, l.weight);
    }
  }
  pose_.Write();
}

void AnimatorRuntime::ApplyRootMotion() {
  // With root motion switched off the movement is dropped, not saved up, since Advance starts
  // again from zero. Skipping a zero movement avoids a needless transform write.
  if (!owner_.applyRootMotion || rootDelta_ == Vec3(0.0f)) return;
  // Keys are in the model's own facing frame: a lunge goes the way the model faces.
  Transform* t = owner_.transform();
  // A movement of (0, 0, 1) on a model turned 90 degrees about y is added as (1, 0, 0).
  t->SetLocalPosition(t->localPosition() + t->localRotation() * rootDelta_);
}

}  // namespace platform
