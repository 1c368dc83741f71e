#pragma once
// The pose side of an animator: binds the bone tracks of clips to the bone transforms found
// by name below the animator's object, samples clips (mirrored when asked), blends states
// within a layer and layers over each other by weight, and writes the result: bone local
// poses, and the UI properties (scale, position, rotation, alpha) of the animator's own object.
//
// A bone's pose is its rest pose (its local values when first bound) with the clip's rotation
// applied on top and the clip's position offset added. A layer only changes the bones its
// clips key; a bone no layer keys this frame goes back to its rest pose. Mirroring swaps the
// tracks of "<name>_L" and "<name>_R" and reflects every rotation and offset in the model's
// x = 0 plane (x offsets negate; rotations keep their x part and negate their y and z parts).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Transform;
struct AnimationClip;

struct ClipBinding {
  std::shared_ptr<const AnimationClip> clip;
  std::vector<int> slot;        // per bone track of the clip; -1 when no such bone exists
  std::vector<int> mirrorSlot;  // the same for the mirrored name
};

// What a state contributes to a layer this frame.
struct PoseSample {
  const ClipBinding* binding = nullptr;  // null: the state keys nothing (no clip)
  float time = 0.0f;                     // seconds into the clip
  bool mirror = false;
};

class AnimatorPose {
 public:
  void SetRoot(Transform* root) { root_ = root; }
  const ClipBinding* Bind(const std::shared_ptr<const AnimationClip>& clip);
  // Looks bones up again on the next Bind (bones were added below the animator). Rest
  // poses of bones already bound are kept. Bindings handed out before become invalid.
  void Rebind();

  void BeginFrame();
  // `source` is the state blended away from (null without a blend); `blend` in [0, 1] is
  // how far the layer has moved to `dest`; `weight` is the layer's weight.
  void AddLayer(const PoseSample* source, const PoseSample& dest, float blend, float weight);
  void Write();

  int boundBones() const { return static_cast<int>(slots_.size()); }

  static std::string MirrorName(const std::string& bone);
  static Quat MirrorRotation(const Quat& q) { return Quat(q.w, q.x, -q.y, -q.z); }
  static Vec3 MirrorOffset(const Vec3& v) { return Vec3(-v.x, v.y, v.z); }

 private:
  struct Slot {
    Transform* transform;
    Vec3 restPosition;
    Quat restRotation;
  };
  enum UiChannel { kScale, kPosition, kRotation, kAlpha, kUiChannels };
  struct UiValues {
    Vec3 scale{1.0f};
    Vec3 position{0.0f};
    Quat rotation = Identity();
    float alpha = 1.0f;
  };

  int SlotFor(Transform* t);
  void SampleBones(const PoseSample& s, float w, bool blendOver, bool isDest);
  void SampleUi(const PoseSample& s, float w, bool blendOver, bool isDest);
  void FadeUnkeyed(float w);
  void CaptureUiRest();

  Transform* root_ = nullptr;
  std::vector<std::unique_ptr<ClipBinding>> bindings_;
  std::vector<Slot> slots_;
  // Per slot: the layer being built, and the result over the layers so far.
  std::vector<Quat> layerRot_, resultRot_;
  std::vector<Vec3> layerPos_, resultPos_;
  std::vector<unsigned> layerStamp_, destStamp_;
  unsigned stamp_ = 0;

  bool uiRestCaptured_ = false;
  bool uiBound_[kUiChannels] = {};
  UiValues uiRest_, uiLayer_, uiResult_;
  unsigned uiLayerStamp_[kUiChannels] = {}, uiDestStamp_[kUiChannels] = {};
};

}  // namespace platform
