/*
 * Builds an AnimatorController from its JSON document, replacing names with indices on the way.
 * Parameters are read first, then each layer, because conditions and states refer to parameters by
 * name. Within a layer, the state names are collected before the state bodies, and the default
 * state and any-state transitions are resolved last. The indices stored in the result point into
 * the parameter list and into the states of the same layer, so neither list may be reordered
 * afterwards. Any broken rule ends the parse with an error at the current JSON path.
 */
#include "platform/anim/AnimatorController.h"
#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/anim/AnimJson.h"

namespace platform {
namespace {

// Joins names for error texts: Speed and Hit give "Speed, Hit", and an empty list gives "none".
std::string KnownNames(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s.empty() ? "none" : s;
}

// The type is read before the default because it decides which default field is filled and whether
// a default is allowed at all.
AnimatorParameter DecodeParameter(const Json& j, DecodeContext& ctx) {
  animjson::ExpectObject(j, ctx, {"name", "type", "default"});
  AnimatorParameter p;
  animjson::Required(j, "name", p.name, ctx);
  std::string type;
  animjson::Required(j, "type", type, ctx);
  if (type == "float") {
    p.type = AnimatorParameterType::Float;
    animjson::Optional(j, "default", p.defaultFloat, ctx);
  } else if (type == "bool") {
    p.type = AnimatorParameterType::Bool;
    animjson::Optional(j, "default", p.defaultBool, ctx);
  } else if (type == "trigger") {
    p.type = AnimatorParameterType::Trigger;
    if (j.contains("default")) {
      PathScope scope(ctx, "default");
      ctx.Fail("no default for a trigger (triggers start unset)");
    }
  } else {
    PathScope scope(ctx, "type");
    ctx.Fail("one of \"float\", \"bool\", \"trigger\"");
  }
  return p;
}

// Reads layers into definitions, looking parameters up in the controller under construction. It
// keeps references only, so the controller and the context must outlive it, and the parameters
// must be complete before Layer is called.
class ControllerReader {
 public:
  ControllerReader(AnimatorController& c, DecodeContext& ctx) : c_(c), ctx_(ctx) {}

  // Resolves the parameter name stored under `key` to its index in c_.parameters. A name that was
  // not declared fails, so callers can use the result as an index without testing it.
  int Parameter(const Json& j, const char* key) {
    std::string name;
    animjson::Required(j, key, name, ctx_);
    const int index = c_.FindParameter(name);
    if (index < 0) {
      PathScope scope(ctx_, key);
      std::vector<std::string> names;
      for (const auto& p : c_.parameters) names.push_back(p.name);
      ctx_.Fail("a declared parameter (\"" + name + "\" is not one; declared: " + KnownNames(names) + ")");
    }
    return index;
  }

  // Also checks the type, so a bool can't end up where a float is compared or used as a speed.
  // `what` is only the wording for the error.
  int TypedParameter(const Json& j, const char* key, AnimatorParameterType type, const char* what) {
    const int index = Parameter(j, key);
    if (c_.parameters[static_cast<size_t>(index)].type != type) {
      PathScope scope(ctx_, key);
      ctx_.Fail(std::string("the name of a ") + what + " parameter");
    }
    return index;
  }

  TransitionCondition Condition(const Json& j) {
    animjson::ExpectObject(j, ctx_, {"parameter", "mode", "threshold"});
    TransitionCondition cond;
    std::string mode;
    animjson::Required(j, "mode", mode, ctx_);
    struct ModeInfo {
      const char* name;
      ConditionMode mode;
      AnimatorParameterType type;
      const char* what;
    };
    // Ties each mode to the one parameter type it can test; a new mode needs a row here and its
    // name in the error text below.
    static const ModeInfo modes[] = {
        {"trigger", ConditionMode::Trigger, AnimatorParameterType::Trigger, "trigger"},
        {"true", ConditionMode::True, AnimatorParameterType::Bool, "bool"},
        {"false", ConditionMode::False, AnimatorParameterType::Bool, "bool"},
        {"greater", ConditionMode::Greater, AnimatorParameterType::Float, "float"},
        {"less", ConditionMode::Less, AnimatorParameterType::Float, "float"},
    };
    const ModeInfo* info = nullptr;
    for (const ModeInfo& m : modes) {
      if (mode == m.name) info = &m;
    }
    if (!info) {
      PathScope scope(ctx_, "mode");
      ctx_.Fail("one of \"trigger\", \"true\", \"false\", \"greater\", \"less\"");
    }
    cond.mode = info->mode;
    // Looked up only now, since the mode determines the required type: "greater" on a bool
    // parameter fails here.
    cond.parameter = TypedParameter(j, "parameter", info->type, info->what);
    // A threshold is required for the two comparing modes and refused for the others, so a number
    // that would have no effect is reported.
    const bool compares = info->mode == ConditionMode::Greater || info->mode == ConditionMode::Less;
    if (compares) {
      animjson::Required(j, "threshold", cond.threshold, ctx_);
    } else if (j.contains("threshold")) {
      PathScope scope(ctx_, "threshold");
      ctx_.Fail("no threshold (only \"greater\" and \"less\" compare)");
    }
    return cond;
  }

  // `layer` must already hold the names of all its states, because the target becomes an index
  // into them.
  StateTransition Transition(const Json& j, const AnimatorLayerDef& layer, bool anyState) {
    // "canTransitionToSelf" is accepted for any-state transitions only. In a state's own list it
    // fails here as an unknown key, so the read further down finds nothing and the default stays.
    if (anyState) {
      animjson::ExpectObject(j, ctx_,
                             {"to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
    } else {
      animjson::ExpectObject(j, ctx_, {"to", "conditions", "hasExitTime", "exitTime", "duration"});
    }
    StateTransition t;
    std::string to;
    animjson::Required(j, "to", to, ctx_);
    t.to = layer.FindState(to);
    if (t.to < 0) {
      PathScope scope(ctx_, "to");
      std::vector<std::string> names;
      for (const auto& s : layer.states) names.push_back(s.name);
      ctx_.Fail("a state of this layer (\"" + to + "\" is not one; states: " + KnownNames(names) + ")");
    }
    if (j.contains("conditions")) {
      PathScope scope(ctx_, "conditions");
      const Json& list = j["conditions"];
      if (!list.is_array()) ctx_.Fail("an array of conditions");
      for (size_t i = 0; i < list.size(); ++i) {
        PathScope item(ctx_, i);
        t.conditions.push_back(Condition(list[i]));
      }
    }
    animjson::Optional(j, "hasExitTime", t.hasExitTime, ctx_);
    // Tested only when the key is present, and after "hasExitTime" has been read. An exitTime of
    // 0.9 without "hasExitTime": true fails instead of being ignored; values above 1 are accepted.
    if (animjson::Optional(j, "exitTime", t.exitTime, ctx_) && (!t.hasExitTime || t.exitTime < 0.0f)) {
      PathScope scope(ctx_, "exitTime");
      ctx_.Fail("a normalized time of at least 0, with \"hasExitTime\": true");
    }
    // Zero is valid and means a switch without a blend; the negated test also refuses NaN.
    if (animjson::Optional(j, "duration", t.duration, ctx_) && !(t.duration >= 0.0f)) {
      PathScope scope(ctx_, "duration");
      ctx_.Fail("a blend duration in seconds of at least 0");
    }
    animjson::Optional(j, "canTransitionToSelf", t.canTransitionToSelf, ctx_);
    // Without either there would be nothing to wait for, so {"to": "Idle"} alone is refused.
    if (t.conditions.empty() && !t.hasExitTime) ctx_.Fail("a transition with conditions or an exit time");
    return t;
  }

  // Finds the hook type in the registry, then decodes the designer values into a real instance, so
  // an unregistered type or a bad field fails while the controller is parsed.
  StateHookDef Hook(const Json& j) {
    animjson::ExpectObject(j, ctx_, {"type", "fields"});
    StateHookDef hookDef;
    std::string type;
    animjson::Required(j, "type", type, ctx_);
    hookDef.type = StateHookRegistry::Find(type);
    if (!hookDef.type) {
      PathScope scope(ctx_, "type");
      ctx_.Fail("a registered state hook type (\"" + type +
                "\" is not one; registered: " + KnownNames(StateHookRegistry::Names()) + ")");
    }
    // Missing fields count as an empty object, so the type's decoder runs in either case.
    hookDef.fields = j.contains("fields") ? j["fields"] : Json::object();
    PathScope scope(ctx_, "fields");
    // Taken while the "fields" scope is open, so the stored path leads to the hook's fields and
    // not just to the hook.
    hookDef.jsonPath = ctx_.Path();
    // Decoding into a throwaway instance checks the designer values now, not at first play.
    std::unique_ptr<StateMachineBehaviour> probe = hookDef.type->create();
    hookDef.type->decode(hookDef.fields, *probe, ctx_);
    // The checked instance stays with the definition as its prototype.
    hookDef.prototype = std::move(probe);
    return hookDef;
  }

  // Fills in everything but the name and the transitions, which States handles itself.
  void StateBody(const Json& j, AnimatorStateDef& s) {
    // A null clip decodes to an empty path, so a state may exist without a clip.
    if (animjson::Optional(j, "clip", s.clip, ctx_) && !s.clip.valid()) s.clip = {};
    animjson::Optional(j, "speed", s.speed, ctx_);
    // Infinity and NaN are refused as well as negative speeds; 0 is allowed.
    if (!std::isfinite(s.speed) || s.speed < 0.0f) {
      PathScope scope(ctx_, "speed");
      ctx_.Fail("a playback speed of at least 0");
    }
    if (j.contains("speedParameter")) {
      s.speedParameter = TypedParameter(j, "speedParameter", AnimatorParameterType::Float, "float");
    }
    if (j.contains("mirrorParameter")) {
      s.mirrorParameter = TypedParameter(j, "mirrorParameter", AnimatorParameterType::Bool, "bool");
    }
    bool loop = false;
    // Assigned only when the key is present, so a state that doesn't mention looping leaves s.loop
    // as it was constructed.
    if (animjson::Optional(j, "loop", loop, ctx_)) s.loop = loop;
    if (j.contains("hooks")) {
      PathScope scope(ctx_, "hooks");
      const Json& list = j["hooks"];
      if (!list.is_array()) ctx_.Fail("an array of hooks {\"type\": name, \"fields\": {...}}");
      for (size_t i = 0; i < list.size(); ++i) {
        PathScope item(ctx_, i);
        s.hooks.push_back(Hook(list[i]));
      }
    }
  }

  // Works in two passes over the same list. With Idle listed first and Jab second, a transition
  // from Idle to Jab finds index 1, because both names are in place before any transition is read.
  void States(const Json& list, AnimatorLayerDef& layer) {
    PathScope scope(ctx_, "states");
    if (!list.is_array() || list.empty()) ctx_.Fail("a non-empty array of states");
    // Names first, so that transitions may lead to states listed after them.
    for (size_t i = 0; i < list.size(); ++i) {
      PathScope item(ctx_, i);
      animjson::ExpectObject(
          list[i], ctx_,
          {"name", "clip", "speed", "speedParameter", "mirrorParameter", "loop", "hooks", "transitions"});
      AnimatorStateDef s;
      animjson::Required(list[i], "name", s.name, ctx_);
      // The lookup sees only the states added so far, so of two equal names the second is the one
      // reported.
      if (s.name.empty() || layer.FindState(s.name) >= 0) {
        PathScope n(ctx_, "name");
        ctx_.Fail("a non-empty state name, unique in its layer");
      }
      layer.states.push_back(std::move(s));
    }
    for (size_t i = 0; i < list.size(); ++i) {
      PathScope item(ctx_, i);
      // The first pass added exactly one state per list element, so index i means the same state
      // in both. Nothing is added to layer.states during this pass, which keeps the references
      // into it valid.
      StateBody(list[i], layer.states[i]);
      if (!list[i].contains("transitions")) continue;
      PathScope t(ctx_, "transitions");
      const Json& ts = list[i]["transitions"];
      if (!ts.is_array()) ctx_.Fail("an array of transitions");
      for (size_t k = 0; k < ts.size(); ++k) {
        PathScope tk(ctx_, k);
        layer.states[i].transitions.push_back(Transition(ts[k], layer, false));
      }
    }
  }

  // The order matters: the default state and the any-state transitions are looked up by name and
  // need the finished state list.
  AnimatorLayerDef Layer(const Json& j) {
    animjson::ExpectObject(j, ctx_, {"name", "weight", "defaultState", "states", "anyState"});
    AnimatorLayerDef layer;
    animjson::Required(j, "name", layer.name, ctx_);
    animjson::Optional(j, "weight", layer.weight, ctx_);
    if (!(layer.weight >= 0.0f && layer.weight <= 1.0f)) {
      PathScope scope(ctx_, "weight");
      ctx_.Fail("a layer weight from 0 to 1");
    }
    if (!j.contains("states")) {
      PathScope scope(ctx_, "states");
      ctx_.Fail("a value for the required key \"states\"");
    }
    States(j["states"], layer);
    // The first listed state is the default unless "defaultState" names another. States has
    // refused an empty list, so front() exists.
    std::string defaultState = layer.states.front().name;
    animjson::Optional(j, "defaultState", defaultState, ctx_);
    layer.defaultState = layer.FindState(defaultState);
    if (layer.defaultState < 0) {
      PathScope scope(ctx_, "defaultState");
      ctx_.Fail("the name of a state of this layer");
    }
    if (j.contains("anyState")) {
      PathScope scope(ctx_, "anyState");
      const Json& list = j["anyState"];
      if (!list.is_array()) ctx_.Fail("an array of transitions");
      for (size_t i = 0; i < list.size(); ++i) {
        PathScope item(ctx_, i);
        // The flag permits "canTransitionToSelf", which only makes sense where the source can be
        // any state.
        layer.anyState.push_back(Transition(list[i], layer, true));
      }
    }
    return layer;
  }

 private:
  AnimatorController& c_;
  DecodeContext& ctx_;
};

}  // namespace

// Exact, case-sensitive search that returns -1 when there is no match; the reader uses that both
// to detect duplicates and to report unknown names.
int AnimatorLayerDef::FindState(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

// Sees the parameters indexed so far, which lets Parse use it to spot a repeated name while the
// list is still growing.
int AnimatorController::FindParameter(const std::string& name) const {
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& doc, const std::string& path,
                                                                    const std::string& file, Resources* resources) {
  // With resources given, decoding a state's clip also requires the clip file to exist and parse;
  // with null, only the form of the reference is checked.
  DecodeContext ctx(file, resources);
  animjson::ExpectObject(doc, ctx, {"parameters", "layers"});
  auto c = std::make_shared<AnimatorController>();
  c->path = path;
  c->file = file;
  if (doc.contains("parameters")) {
    PathScope scope(ctx, "parameters");
    const Json& list = doc["parameters"];
    if (!list.is_array()) ctx.Fail("an array of parameters");
    for (size_t i = 0; i < list.size(); ++i) {
      PathScope item(ctx, i);
      AnimatorParameter p = DecodeParameter(list[i], ctx);
      if (c->FindParameter(p.name) >= 0 || p.name.empty()) {
        PathScope n(ctx, "name");
        ctx.Fail("a non-empty parameter name, declared once");
      }
      // The size before the push is the index the parameter is about to get: 0 for the first, 1
      // for the second. This line must stay ahead of the move, which takes p.name away.
      c->parameterIndex_[p.name] = static_cast<int>(c->parameters.size());
      c->parameters.push_back(std::move(p));
    }
  }
  if (!doc.contains("layers")) {
    PathScope scope(ctx, "layers");
    ctx.Fail("a value for the required key \"layers\"");
  }
  // Stays open until the return, so errors from the reader are placed under "layers".
  PathScope scope(ctx, "layers");
  const Json& layers = doc["layers"];
  if (!layers.is_array() || layers.empty()) ctx.Fail("a non-empty array of layers");
  ControllerReader reader(*c, ctx);
  for (size_t i = 0; i < layers.size(); ++i) {
    PathScope item(ctx, i);
    c->layers.push_back(reader.Layer(layers[i]));
  }
  return c;
}

}  // namespace platform
