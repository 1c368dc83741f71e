#pragma once
// Builds the parts of a vinyl-toy figure from joint poses. Separate from the component so that
// the shapes can be checked without a scene.
#include <array>
#include <vector>

#include "platform/render/FigurePart.h"
#include "platform/render/HumanoidBone.h"

namespace platform {

class FighterLook;

struct JointPose {
  Vec3 position{0.0f};
  Quat rotation = Identity();
  bool visible = true;
};

using FigurePose = std::array<JointPose, static_cast<size_t>(HumanoidBone::Count)>;

class FighterFigure {
 public:
  // Joint positions of the rest pose in the model's space (metres, feet at y = 0, facing +z).
  // A rig built to these proportions matches the figure's part sizes.
  static Vec3 RestJoint(HumanoidBone bone, bool female);
  // The parts for a pose; `scale` is the model's world scale (bosses are scaled up).
  static std::vector<FigurePart> Build(const FighterLook& look, const FigurePose& pose, float scale);
};

}  // namespace platform
