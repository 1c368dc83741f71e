#pragma once
// Draws a fighter as an articulated vinyl-toy figure that follows the bones of its rig: a sphere
// head with eyes, brows and a mouth and a hair shape, a rounded torso and pelvis, capsule limbs,
// rounded hands and shoes. Put it on the fighter's "Model" child (the object the rig is under);
// without a rig it stands in its rest pose. Parts whose bone is inactive are not drawn, so a
// blinking model blinks.
//
// Template fields:
//   "skin", "top", "bottom", "shoes", "hair", "accent"   palette colours
//   "female"        narrower shoulders and waist, wider hips, slimmer limbs, a smaller frame
//   "hairStyle"     "Short", "Spiky", "Bald", "Mohawk", "Ponytail", "Long", "Bun"
//   "bulk"          thickness of torso and limbs (1 normal; bosses 1.2-1.4)
//   "headSize"      head diameter factor (1 normal)
//   "longSleeves"   forearms in the top colour (else bare)
//   "shorts"        shins bare (else in the bottom colour)
//   "gloves"        hands in the accent colour
//   "belt"          a belt in the accent colour
//   "headband"      a headband in the accent colour
//   "beard"         a beard in the hair colour
#include <array>
#include <vector>

#include "platform/assets/CodecFwd.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/HairStyle.h"
#include "platform/render/HumanoidBone.h"

namespace platform {

struct FigurePart;

class FighterLook : public Component {
 public:
  static void DescribeFields(Fields<FighterLook>& f);

  Color skin{0.93f, 0.72f, 0.56f, 1.0f};
  Color top{0.95f, 0.45f, 0.1f, 1.0f};
  Color bottom{0.15f, 0.18f, 0.3f, 1.0f};
  Color shoes{0.95f, 0.95f, 0.95f, 1.0f};
  Color hair{0.15f, 0.1f, 0.08f, 1.0f};
  Color accent{0.9f, 0.15f, 0.15f, 1.0f};
  bool female = false;
  HairStyle hairStyle = HairStyle::Short;
  float bulk = 1.0f;
  float headSize = 1.0f;
  bool longSleeves = false;
  bool shorts = false;
  bool gloves = false;
  bool belt = true;
  bool headband = false;
  bool beard = false;

  // The bone objects found under this object (null where the rig has none).
  const std::array<Transform*, static_cast<size_t>(HumanoidBone::Count)>& bones();
  // The parts to draw this frame, in world space.
  std::vector<FigurePart> Parts();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::array<Transform*, static_cast<size_t>(HumanoidBone::Count)> bones_{};
  bool bonesComplete_ = false;
};

}  // namespace platform
