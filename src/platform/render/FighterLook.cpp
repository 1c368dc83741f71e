/*
 * Samples the rig each time Parts is called and has FighterFigure turn that pose and this look
 * into world-space parts. Bones are looked up by name on demand and remembered; a missing one is
 * replaced by its rest position. While enabled, the component is listed in the scene's
 * RenderWorld.
 */
#include "platform/render/FighterLook.h"
#include "platform/assets/Fields.h"

#include "platform/core/Scene.h"
#include "platform/render/FighterFigure.h"
#include "platform/render/RenderWorld.h"

namespace platform {

void FighterLook::DescribeFields(Fields<FighterLook>& f) {
  f.Field("skin", &FighterLook::skin)
      .Field("top", &FighterLook::top)
      .Field("bottom", &FighterLook::bottom)
      .Field("shoes", &FighterLook::shoes)
      .Field("hair", &FighterLook::hair)
      .Field("accent", &FighterLook::accent)
      .Field("female", &FighterLook::female)
      .Field("hairStyle", &FighterLook::hairStyle)
      .Field("bulk", &FighterLook::bulk)
      .Field("headSize", &FighterLook::headSize)
      .Field("longSleeves", &FighterLook::longSleeves)
      .Field("shorts", &FighterLook::shorts)
      .Field("gloves", &FighterLook::gloves)
      .Field("belt", &FighterLook::belt)
      .Field("headband", &FighterLook::headband)
      .Field("beard", &FighterLook::beard);
}

const std::array<Transform*, static_cast<size_t>(HumanoidBone::Count)>& FighterLook::bones() {
  // The rig may be built after this component wakes; look until every bone is found.
  if (!bonesComplete_) {
    bonesComplete_ = true;
    for (size_t i = 0; i < bones_.size(); ++i) {
      // Only gaps are searched again, and a found pointer is kept. The names must stand in
      // HumanoidBone order, since the index serves both.
      if (!bones_[i]) bones_[i] = transform()->FindDeep(kHumanoidBoneNames[i]);
      bonesComplete_ = bonesComplete_ && bones_[i];
    }
  }
  return bones_;
}

std::vector<FigurePart> FighterLook::Parts() {
  const auto& rig = bones();
  const Transform* model = transform();
  FigurePose pose;
  for (size_t i = 0; i < pose.size(); ++i) {
    if (const Transform* bone = rig[i]) {
      pose[i] = {bone->position(), bone->rotation(), bone->gameObject()->activeInHierarchy()};
    } else {
      // Rest joints are in model space, so they are brought to world space to match the real
      // bones.
      pose[i] = {model->TransformPoint(FighterFigure::RestJoint(static_cast<HumanoidBone>(i), female)),
                 model->rotation(), true};
    }
  }
  // The figure takes one uniform scale, and the model's height supplies it.
  return FighterFigure::Build(*this, pose, model->lossyScale().y);
}

void FighterLook::OnEnable() { scene()->System<RenderWorld>().fighters.Add(this); }
void FighterLook::OnDisable() {
  if (auto* w = scene()->FindSystem<RenderWorld>()) w->fighters.Remove(this);
}

}  // namespace platform
