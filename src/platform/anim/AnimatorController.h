#pragma once
// An animator controller, read from assets/anim/controllers/<path>.json:
//
//   {
//     "parameters": [
//       {"name": "Attack", "type": "trigger"},
//       {"name": "AttackSpeed", "type": "float", "default": 1},
//       {"name": "AttackMirror", "type": "bool", "default": false}
//     ],
//     "layers": [
//       { "name": "Base", "weight": 1, "defaultState": "Idle",
//         "anyState": [                          tested first, every frame, from whatever plays
//           {"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "trigger"}],
//            "duration": 0.05, "canTransitionToSelf": true}
//         ],
//         "states": [
//           { "name": "Attack",                  also the clip slot overrides replace by name
//             "clip": "Fighter/Jab",             default clip (assets/anim/clips/Fighter/Jab.json); none: an empty 1 s
//             pass "speed": 1,                        x the float "speedParameter", x the animator's speed
//             "speedParameter": "AttackSpeed",
//             "mirrorParameter": "AttackMirror", a bool: true plays the clip mirrored
//             "loop": false,                     overrides the clip's own loop flag when given
//             "hooks": [{"type": "ChangeState", "fields": {"_animStates": "ATTACK"}}],
//             "transitions": [
//               {"to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1},
//               {"to": "Walk", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]}
//             ] }
//         ] }
//     ]
//   }
//
// Condition modes: "trigger" (a set trigger; the winning transition consumes it), "true" and
// "false" (a bool), "greater" and "less" (a float against "threshold"). A transition holds
// when every condition holds and, with "hasExitTime", the state's normalized time has reached
// "exitTime" (default 1; for a looping state below 1 it holds on each pass that crosses it).
// "duration" is the blend in seconds (default 0). Every transition needs a condition or an
// exit time. "canTransitionToSelf" (any-state transitions only, default true) lets a
// transition restart the state that plays.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClipRef.h"
#include "platform/anim/StateHookRegistry.h"
#include "platform/assets/CodecFwd.h"

namespace platform {

class Resources;

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  bool defaultBool = false;
};

enum class ConditionMode { Trigger, True, False, Greater, Less };

struct TransitionCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::Trigger;
  float threshold = 0.0f;
};

struct StateTransition {
  int to = -1;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  bool canTransitionToSelf = true;
};

struct StateHookDef {
  const StateHookRegistry::Info* type = nullptr;
  Json fields;
  std::string jsonPath;  // of "fields", for messages when an animator builds its instance
  // The fields decoded once; every animator's instance is a copy of it.
  std::shared_ptr<const StateMachineBehaviour> prototype;
};

struct AnimatorStateDef {
  std::string name;
  AnimationClipRef clip;
  float speed = 1.0f;
  int speedParameter = -1;
  int mirrorParameter = -1;
  std::optional<bool> loop;
  std::vector<StateHookDef> hooks;
  std::vector<StateTransition> transitions;
};

struct AnimatorLayerDef {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorStateDef> states;
  std::vector<StateTransition> anyState;
  int FindState(const std::string& name) const;
};

struct AnimatorController {
  std::string path;  // "anim/controllers/Fighter"
  std::string file;  // "anim/controllers/Fighter.json"
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayerDef> layers;

  int FindParameter(const std::string& name) const;

  // Validates the whole document. With `resources`, default clips must exist as files;
  // hook types must be registered and their fields must decode.
  static std::shared_ptr<const AnimatorController> Parse(const Json& doc, const std::string& path,
                                                         const std::string& file, Resources* resources);

 private:
  std::unordered_map<std::string, int> parameterIndex_;
};

}  // namespace platform
