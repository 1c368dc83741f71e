#pragma once
// An animation clip, read from assets/anim/clips/<path>.json:
//
//   {
//     "length": 0.6,                      seconds of one pass at speed 1 (required, > 0)
//     "loop": false,                      plays on from the start when it ends (default false)
//     "events": [                         raised as messages on the animator's object
//       {"name": "Check4Hit", "time": 0.25},
//       {"name": "PlaySFX", "time": 0.1, "string": "Whoosh"},
//       {"name": "ShowHitEffect", "time": 0.25, "float": 1.4},
//       {"name": "Count", "time": 0.3, "int": 2}          at most one of float / string / int
//     ],
//     "rootMotion": [ {"time": 0, "value": [0, 0, 0]}, {"time": 0.6, "value": [0, 0, 0.4]} ],
//                                         offset of the model in its own facing frame (+z forward)
//     "bones": {                          per bone name; keys of its local pose
//       "UpperArm_R": {
//         "rotation": [ {"time": 0, "value": [-40, 0, 0]}, ... ],   Euler degrees on top of the rest pose
//         "position": [ {"time": 0, "value": [0, 0, 0]}, ... ]      offset from the rest position
//       }
//     },
//     "ui": {                             properties of the animator's own object (widgets)
//       "scale":    [ {"time": 0, "value": [1, 1, 1]} ],   multiplies the rest scale
//       "position": [ {"time": 0, "value": [0, 0, 0]} ],   offset from the rest position
//       "rotation": [ {"time": 0, "value": [0, 0, 0]} ],   Euler degrees on top of the rest rotation
//       "alpha":    [ {"time": 0, "value": 1} ]            sent to every AlphaReceiver on the object
//     }
//   }
//
// Times are seconds in [0, length]; the keys of a track are in time order. Events fire when
// playback crosses their time (see Animator.h); an event at `length` fires when the pass ends.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/KeyTrack.h"
#include "platform/assets/CodecFwd.h"
#include "platform/core/Messages.h"

namespace platform {

struct AnimationEvent {
  std::string name;
  float time = 0.0f;
  MessageArg arg;
};

struct BoneTrack {
  std::string bone;
  KeyTrack<Quat> rotation;  // empty: the rest rotation
  KeyTrack<Vec3> position;  // empty: the rest position
};

struct UiTracks {
  KeyTrack<Vec3> scale;
  KeyTrack<Vec3> position;
  KeyTrack<Quat> rotation;
  KeyTrack<float> alpha;
  bool empty() const { return scale.empty() && position.empty() && rotation.empty() && alpha.empty(); }
};

struct AnimationClip {
  std::string path;  // "Fighter/Jab"
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimationEvent> events;  // in time order (file order among equal times)
  KeyTrack<Vec3> rootMotion;
  std::vector<BoneTrack> bones;
  UiTracks ui;

  // "Fighter/Jab" -> "anim/clips/Fighter/Jab.json" (inside assets/).
  static std::string FileFor(const std::string& path);
  // Validates the whole document; throws AssetError naming `file`, the JSON path and what was expected.
  static std::shared_ptr<const AnimationClip> Parse(const Json& doc, const std::string& path, const std::string& file);
};

}  // namespace platform
