#pragma once
// The bones of a fighter's rig, as named objects under its "Model" child. A bone's position is
// its joint: Hips the pelvis centre, Spine the waist, Chest the middle of the rib cage, Neck the
// base of the neck, Head the base of the skull, UpperArm the shoulder, LowerArm the elbow, Hand
// the wrist, UpperLeg the hip joint, LowerLeg the knee, Foot the ankle. At rest every bone has
// the model's rotation: the figure faces the model's +z, its right side is +x.
#include <array>
#include <string_view>

namespace platform {

enum class HumanoidBone {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  UpperArm_L,
  LowerArm_L,
  Hand_L,
  UpperArm_R,
  LowerArm_R,
  Hand_R,
  UpperLeg_L,
  LowerLeg_L,
  Foot_L,
  UpperLeg_R,
  LowerLeg_R,
  Foot_R,
  Count
};

constexpr std::array<std::string_view, static_cast<size_t>(HumanoidBone::Count)> kHumanoidBoneNames = {
    "Hips",       "Spine",  "Chest",      "Neck",       "Head",   "UpperArm_L", "LowerArm_L", "Hand_L", "UpperArm_R",
    "LowerArm_R", "Hand_R", "UpperLeg_L", "LowerLeg_L", "Foot_L", "UpperLeg_R", "LowerLeg_R", "Foot_R"};

}  // namespace platform
