#pragma once
// A skeleton asset, read from assets/anim/rig/<name>.json, and the helper that builds its
// bone objects under a model:
//
//   {
//     "bones": [
//       {"name": "Hips", "position": [0, 0.95, 0]},                 no parent: a child of the model
//       {"name": "Spine", "parent": "Hips", "position": [0, 0.1, 0]},
//       ...
//     ],
//     "attachments": [                                                points things are parented to;
//       {"name": "WeaponHolder_R", "parent": "Hand_R", "position": [0, -0.08, 0.03]}   clips do not key them
//     ]
//   }
//
// "position" is the rest offset from the parent (metres, model facing +z, y up, the model's
// right side at +x); "rotation" (Euler degrees) and "scale" are optional. A parent must be
// listed before its children. Left and right bones end in "_L" and "_R" and mirror each
// other in the x = 0 plane, which is what mirrored playback relies on.
#include <string>
#include <vector>

#include "platform/assets/CodecFwd.h"

namespace platform {

class GameObject;
class Transform;
class Resources;

struct RigBone {
  std::string name;
  std::string parent;  // empty: the model itself
  Vec3 position{0.0f};
  Quat rotation = Identity();
  Vec3 scale{1.0f};
  bool attachment = false;
};

struct RigDefinition {
  std::vector<RigBone> bones;  // bones, then attachments; parents first

  // Throws AssetError naming `file`, the JSON path and what was expected.
  static RigDefinition Parse(const Json& doc, const std::string& file);
  // "anim/rig/Humanoid" (".json" optional).
  static RigDefinition Load(Resources& resources, const std::string& rigPath);
};

// Builds the rig's bone objects under `model` with their rest offsets, and returns the first
// root bone. Bones that already exist below the model (by name) are kept as they are, so
// building twice changes nothing. Throws AssetError for a missing or bad rig file.
Transform* BuildRig(GameObject* model, const std::string& rigPath);

}  // namespace platform
