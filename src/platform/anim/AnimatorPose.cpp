/*
 * Turns sampled clip tracks into local transforms for the bones below the root, and into the
 * root's own UI properties. Bind resolves a clip's bone names to indices into slots_, which the
 * per-slot vectors share. A frame then runs BeginFrame, AddLayer for the layers from bottom to
 * top, and Write. AddLayer builds one layer in the layer values and mixes it into the result
 * values. A stamp raised per layer marks what that layer keyed, so the marks need no clearing in
 * between.
 */
#include "platform/anim/AnimatorPose.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

bool EndsWith(const std::string& s, const char* suffix) {
  const std::string x(suffix);
  return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// Weight 1 hands back b itself instead of interpolating, so a fully weighted value arrives without
// rounding, which suits the exact comparisons in Write.
template <class T>
T Mix(const T& a, const T& b, float w) {
  return w >= 1.0f ? b : InterpolateKey(a, b, w);
}

}  // namespace

// "Hand_L" gives "Hand_R" and the reverse. A name without either suffix comes back unchanged, so a
// centre bone is reflected within its own slot.
std::string AnimatorPose::MirrorName(const std::string& bone) {
  if (EndsWith(bone, "_L")) return bone.substr(0, bone.size() - 2) + "_R";
  if (EndsWith(bone, "_R")) return bone.substr(0, bone.size() - 2) + "_L";
  return bone;
}

// Finds the slot by transform pointer or appends one, taking the bone's current local pose as its
// rest pose. The per-slot vectors must grow together here, because one index addresses them all. A
// stamp of 0 means not keyed, since AddLayer raises stamp_ before using it.
int AnimatorPose::SlotFor(Transform* t) {
  if (!t) return -1;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].transform == t) return static_cast<int>(i);
  }
  slots_.push_back({t, t->localPosition(), t->localRotation()});
  layerRot_.push_back(t->localRotation());
  resultRot_.push_back(t->localRotation());
  layerPos_.push_back(t->localPosition());
  resultPos_.push_back(t->localPosition());
  layerStamp_.push_back(0);
  destStamp_.push_back(0);
  return static_cast<int>(slots_.size() - 1);
}

// One binding is kept per clip object, compared by pointer. The bindings are held through
// unique_ptr, so a returned pointer survives growth of the vector and lasts until Rebind.
const ClipBinding* AnimatorPose::Bind(const std::shared_ptr<const AnimationClip>& clip) {
  if (!clip) return nullptr;
  for (const auto& b : bindings_) {
    if (b->clip == clip) return b.get();
  }
  auto b = std::make_unique<ClipBinding>();
  b->clip = clip;
  for (const BoneTrack& track : clip->bones) {
    b->slot.push_back(root_ ? SlotFor(root_->FindDeep(track.bone)) : -1);
    b->mirrorSlot.push_back(root_ ? SlotFor(root_->FindDeep(MirrorName(track.bone))) : -1);
  }
  // The rest values must be read before Write first changes the root. A uiBound_ flag stays set
  // from then on, so the property also returns to rest in frames where no layer keys it.
  if (!clip->ui.empty()) CaptureUiRest();
  if (!clip->ui.scale.empty()) uiBound_[kScale] = true;
  if (!clip->ui.position.empty()) uiBound_[kPosition] = true;
  if (!clip->ui.rotation.empty()) uiBound_[kRotation] = true;
  if (!clip->ui.alpha.empty()) uiBound_[kAlpha] = true;
  bindings_.push_back(std::move(b));
  return bindings_.back().get();
}

// Slots stay: a bone found again gets its old slot from SlotFor, so an animated pose is not
// mistaken for its rest pose.
void AnimatorPose::Rebind() { bindings_.clear(); }

void AnimatorPose::CaptureUiRest() {
  if (uiRestCaptured_ || !root_) return;
  uiRestCaptured_ = true;
  uiRest_.scale = root_->localScale();
  uiRest_.position = root_->localPosition();
  uiRest_.rotation = root_->localRotation();
  uiRest_.alpha = 1.0f;
}

void AnimatorPose::BeginFrame() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    resultRot_[i] = slots_[i].restRotation;
    resultPos_[i] = slots_[i].restPosition;
  }
  uiResult_ = uiRest_;
}

// With blendOver, mixes towards this sample by w, starting from what the source state left in this
// layer, or from rest where the source had no track. If only the destination offsets a bone by 4
// and w is 0.25, the offset is 1. Without blendOver, w is ignored and the sample replaces the
// layer value.
void AnimatorPose::SampleBones(const PoseSample& s, float w, bool blendOver, bool isDest) {
  const AnimationClip& clip = *s.binding->clip;
  const std::vector<int>& slots = s.mirror ? s.binding->mirrorSlot : s.binding->slot;
  for (size_t k = 0; k < clip.bones.size(); ++k) {
    const int i = slots[k];
    if (i < 0) continue;
    const BoneTrack& track = clip.bones[k];
    const Slot& slot = slots_[static_cast<size_t>(i)];
    Quat rot = slot.restRotation;
    Vec3 pos = slot.restPosition;
    if (!track.rotation.empty()) {
      const Quat key = track.rotation.Sample(s.time);
      rot = slot.restRotation * (s.mirror ? MirrorRotation(key) : key);
    }
    if (!track.position.empty()) {
      const Vec3 key = track.position.Sample(s.time);
      pos = slot.restPosition + (s.mirror ? MirrorOffset(key) : key);
    }
    const size_t u = static_cast<size_t>(i);
    const bool over = blendOver && layerStamp_[u] == stamp_;
    layerRot_[u] = Mix(over ? layerRot_[u] : slot.restRotation, rot, blendOver ? w : 1.0f);
    layerPos_[u] = Mix(over ? layerPos_[u] : slot.restPosition, pos, blendOver ? w : 1.0f);
    layerStamp_[u] = stamp_;
    if (isDest) destStamp_[u] = stamp_;
  }
}

void AnimatorPose::SampleUi(const PoseSample& s, float w, bool blendOver, bool isDest) {
  const UiTracks& ui = s.binding->clip->ui;
  if (ui.empty()) return;
  const float mix = blendOver ? w : 1.0f;
  // Same scheme as for bones, with stamps per channel. Scale keys multiply the rest value,
  // position keys add to it, rotation keys compose with it and alpha keys replace it. Mirroring
  // does not affect these.
  auto channel = [&](UiChannel c, const auto& track, auto& layerValue, const auto& rest, auto keyed) {
    if (track.empty()) return;
    const bool over = blendOver && uiLayerStamp_[c] == stamp_;
    layerValue = Mix(over ? layerValue : rest, keyed(track.Sample(s.time)), mix);
    uiLayerStamp_[c] = stamp_;
    if (isDest) uiDestStamp_[c] = stamp_;
  };
  channel(kScale, ui.scale, uiLayer_.scale, uiRest_.scale, [&](const Vec3& k) { return uiRest_.scale * k; });
  channel(kPosition, ui.position, uiLayer_.position, uiRest_.position,
          [&](const Vec3& k) { return uiRest_.position + k; });
  channel(kRotation, ui.rotation, uiLayer_.rotation, uiRest_.rotation,
          [&](const Quat& k) { return uiRest_.rotation * k; });
  channel(kAlpha, ui.alpha, uiLayer_.alpha, uiRest_.alpha, [](float k) { return k; });
}

// The counterpart of blending in from rest: an offset of 4 that only the source keyed is 3 at w
// 0.25.
void AnimatorPose::FadeUnkeyed(float w) {
  // What only the source keyed blends back towards the rest pose as the blend proceeds.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (layerStamp_[i] != stamp_ || destStamp_[i] == stamp_) continue;
    layerRot_[i] = Mix(layerRot_[i], slots_[i].restRotation, w);
    layerPos_[i] = Mix(layerPos_[i], slots_[i].restPosition, w);
  }
  if (uiLayerStamp_[kScale] == stamp_ && uiDestStamp_[kScale] != stamp_)
    uiLayer_.scale = Mix(uiLayer_.scale, uiRest_.scale, w);
  if (uiLayerStamp_[kPosition] == stamp_ && uiDestStamp_[kPosition] != stamp_) {
    uiLayer_.position = Mix(uiLayer_.position, uiRest_.position, w);
  }
  if (uiLayerStamp_[kRotation] == stamp_ && uiDestStamp_[kRotation] != stamp_) {
    uiLayer_.rotation = Mix(uiLayer_.rotation, uiRest_.rotation, w);
  }
  if (uiLayerStamp_[kAlpha] == stamp_ && uiDestStamp_[kAlpha] != stamp_)
    uiLayer_.alpha = Mix(uiLayer_.alpha, uiRest_.alpha, w);
}

void AnimatorPose::AddLayer(const PoseSample* source, const PoseSample& dest, float blend, float weight) {
  // Written so that a NaN weight is skipped too.
  if (!(weight > 0.0f)) return;
  ++stamp_;
  const bool blending = source && blend < 1.0f;
  if (blending && source->binding) {
    SampleBones(*source, 1.0f, false, false);
    SampleUi(*source, 1.0f, false, false);
  }
  const float w = blending ? blend : 1.0f;
  // A destination without a clip stamps nothing, so FadeUnkeyed takes everything the source keyed
  // back to rest.
  if (dest.binding) {
    SampleBones(dest, w, blending, true);
    SampleUi(dest, w, blending, true);
  }
  if (blending) FadeUnkeyed(w);
  // A layer leaves the slots it did not key as the layers below made them.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (layerStamp_[i] != stamp_) continue;
    resultRot_[i] = Mix(resultRot_[i], layerRot_[i], weight);
    resultPos_[i] = Mix(resultPos_[i], layerPos_[i], weight);
  }
  if (uiLayerStamp_[kScale] == stamp_) uiResult_.scale = Mix(uiResult_.scale, uiLayer_.scale, weight);
  if (uiLayerStamp_[kPosition] == stamp_) uiResult_.position = Mix(uiResult_.position, uiLayer_.position, weight);
  if (uiLayerStamp_[kRotation] == stamp_) uiResult_.rotation = Mix(uiResult_.rotation, uiLayer_.rotation, weight);
  if (uiLayerStamp_[kAlpha] == stamp_) uiResult_.alpha = Mix(uiResult_.alpha, uiLayer_.alpha, weight);
}

void AnimatorPose::Write() {
  // Bones no clip moves this frame keep their pose untouched: a write would mark the whole
  // figure moved, for the world poses and the physics to work out again.
  for (size_t i = 0; i < slots_.size(); ++i) {
    Transform* t = slots_[i].transform;
    const Quat rotation = glm::normalize(resultRot_[i]);
    if (t->localRotation() != rotation) t->SetLocalRotation(resultRot_[i]);
    if (t->localPosition() != resultPos_[i]) t->SetLocalPosition(resultPos_[i]);
  }
  if (!root_) return;
  // These go to the root on each call, with no comparison as for the bones.
  if (uiBound_[kScale]) root_->SetLocalScale(uiResult_.scale);
  if (uiBound_[kPosition]) root_->SetLocalPosition(uiResult_.position);
  if (uiBound_[kRotation]) root_->SetLocalRotation(uiResult_.rotation);
  if (uiBound_[kAlpha]) {
    for (AlphaReceiver* r : root_->gameObject()->GetComponents<AlphaReceiver>()) r->SetAnimatedAlpha(uiResult_.alpha);
  }
}

}  // namespace platform
