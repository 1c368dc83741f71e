/*
 * Turns world-space joint poses and a look into a flat list of coloured solids, each with its own
 * world matrix. Build hands one PartList through the torso, head, arm and leg builders, which
 * append to it in turn. Offsets and sizes are written in figure units, metres at scale 1, and
 * PartList multiplies them by the model's scale, while joint positions already contain that scale.
 * RestJoint supplies the proportions that these part sizes are meant for.
 */
#include "platform/render/FighterFigure.h"

#include <cmath>

#include "platform/render/FighterLook.h"

namespace platform {
namespace {

using B = HumanoidBone;

// The bone is the array index, so Count must not be passed: it is one past the end.
const JointPose& J(const FigurePose& pose, B b) { return pose[static_cast<size_t>(b)]; }

Mat4 FrameAt(const Vec3& origin, const Quat& rotation) {
  return glm::translate(Mat4(1.0f), origin) * glm::mat4_cast(rotation);
}

// The shortest turn from +y to `dir`, which leaves the twist about `dir` unset; a capsule is
// round, so that does not show. Coinciding joints give no direction, and dividing by their
// distance would give NaN, hence the fallback.
Quat AlongY(const Vec3& dir, const Quat& fallback) {
  const float len = glm::length(dir);
  if (len < 1e-5f) return fallback;
  return glm::rotation(Vec3(0, 1, 0), dir / len);
}

// A frame whose y runs from `from` to `to` and whose z follows `forward` as well as it can.
Mat4 UprightFrame(const Vec3& origin, const Vec3& from, const Vec3& to, const Quat& forward) {
  Vec3 y = to - from;
  y = glm::length(y) > 1e-5f ? glm::normalize(y) : Vec3(0, 1, 0);
  Vec3 z = forward * Vec3(0, 0, 1);
  // Taking out the part of z that lies along y leaves it square to y, so the frame does not shear.
  // If `forward` runs along y nothing remains, and world +z stands in.
  z -= y * glm::dot(z, y);
  z = glm::length(z) > 1e-5f ? glm::normalize(z) : Vec3(0, 0, 1);
  const Vec3 x = glm::cross(y, z);
  Mat4 m(1.0f);
  m[0] = Vec4(x, 0);
  m[1] = Vec4(y, 0);
  m[2] = Vec4(z, 0);
  m[3] = Vec4(origin, 1);
  return m;
}

// Collects the parts while applying the figure's scale and the joints' visibility. It keeps a
// reference to the pose, so the pose must outlive it.
class PartList {
 public:
  PartList(const FigurePose& pose, float scale) : pose_(pose), s_(scale) {}

  // A solid placed at `offset` (figure units) in a frame.
  void Solid(std::string_view name, FigureShape shape, const Mat4& frame, Vec3 offset, Vec3 size, Color c, bool visible,
             bool outline = true) {
    if (!visible) return;
    // Translating before scaling keeps the offset from being multiplied by the part's size. The
    // size goes into the matrix because these shapes share meshes one unit across.
    Mat4 m = glm::translate(frame, offset * s_);
    m = glm::scale(m, size * s_);
    parts.push_back({name, shape, m, size * s_, c, outline});
  }
  void OnJoint(std::string_view name, FigureShape shape, B bone, Vec3 offset, Vec3 size, Color c, bool outline = true) {
    const JointPose& j = J(pose_, bone);
    Solid(name, shape, FrameAt(j.position, j.rotation), offset, size, c, j.visible, outline);
  }
  // A capsule from one joint to the next; its round ends reach over both joints.
  void Limb(std::string_view name, B from, B to, float diameter, Color c) {
    const JointPose& a = J(pose_, from);
    const JointPose& b = J(pose_, to);
    if (!a.visible || !b.visible) return;
    const Vec3 d = b.position - a.position;
    // The matrix carries no size, unlike in Solid: a capsule's mesh is made at its full size, and
    // scaling it would squash its round ends.
    const Mat4 m = FrameAt((a.position + b.position) * 0.5f, AlongY(d, a.rotation));
    // Half a diameter is added past each joint. The male rest upper arm spans 0.274 between
    // joints, so at bulk 1 its capsule is 0.274 + 0.12 = 0.394 long.
    parts.push_back(
        {name, FigureShape::Capsule, m, Vec3(diameter * s_, glm::length(d) + diameter * s_, diameter * s_), c, true});
  }
  const JointPose& joint(B b) const { return J(pose_, b); }
  float scale() const { return s_; }

  std::vector<FigurePart> parts;

 private:
  const FigurePose& pose_;
  float s_;
};

void AddHair(PartList& p, const FighterLook& look, float hs) {
  const Color c = look.hair;
  // Slightly larger than the head (0.285 against 0.27) but set higher and further back, so it
  // covers the crown and leaves the face bare.
  const auto cap = [&] {
    p.OnJoint("HairCap", FigureShape::Sphere, B::Head, Vec3(0, 0.155f, -0.02f) * hs, Vec3(0.285f) * hs, c);
  };
  switch (look.hairStyle) {
    case HairStyle::Bald:
      break;
    case HairStyle::Short:
      cap();
      break;
    case HairStyle::Spiky:
      cap();
      for (int i = 0; i < 5; ++i) {
        // Leans of -0.6, -0.3, 0, 0.3 and 0.6 radians about the head's x axis fan the spikes from
        // back to front. Each spike's offset is applied inside its turned frame, so it swings
        // around the head joint.
        const float a = -0.6f + 0.3f * static_cast<float>(i);
        const JointPose& h = p.joint(B::Head);
        const Mat4 frame = FrameAt(h.position, h.rotation * glm::angleAxis(a, Vec3(1, 0, 0)));
        p.Solid("HairSpike", FigureShape::Box, frame, Vec3(0, 0.28f, 0) * hs, Vec3(0.07f, 0.09f, 0.07f) * hs, c,
                h.visible);
      }
      break;
    case HairStyle::Mohawk:
      p.OnJoint("Mohawk", FigureShape::RoundedBox, B::Head, Vec3(0, 0.27f, -0.01f) * hs, Vec3(0.05f, 0.09f, 0.27f) * hs,
                c);
      break;
    case HairStyle::Ponytail:
      cap();
      p.OnJoint("Ponytail", FigureShape::Sphere, B::Head, Vec3(0, 0.12f, -0.19f) * hs, Vec3(0.09f, 0.2f, 0.09f) * hs,
                c);
      p.OnJoint("HairTie", FigureShape::Sphere, B::Head, Vec3(0, 0.2f, -0.16f) * hs, Vec3(0.05f) * hs, look.accent);
      break;
    case HairStyle::Long:
      cap();
      p.OnJoint("LongHair", FigureShape::RoundedBox, B::Head, Vec3(0, 0.06f, -0.09f) * hs, Vec3(0.27f, 0.3f, 0.1f) * hs,
                c);
      break;
    case HairStyle::Bun:
      cap();
      p.OnJoint("Bun", FigureShape::Sphere, B::Head, Vec3(0, 0.29f, -0.08f) * hs, Vec3(0.12f) * hs, c);
      break;
  }
}

void AddHead(PartList& p, const FighterLook& look) {
  const float hs = look.headSize;
  p.Limb("Neck", B::Neck, B::Head, 0.11f * look.bulk, look.skin);
  p.OnJoint("Head", FigureShape::Sphere, B::Head, Vec3(0, 0.13f, 0.01f) * hs, Vec3(0.27f) * hs, look.skin);
  const Color ink{0.08f, 0.06f, 0.07f, 1.0f};
  for (float side : {-1.0f, 1.0f}) {
    // The eye must break through the head's surface to be seen. At headSize 1 that surface lies at
    // about z = 0.135 here, and the eye reaches 0.128 + 0.015 = 0.143.
    p.OnJoint("Eye", FigureShape::Sphere, B::Head, Vec3(0.05f * side, 0.14f, 0.128f) * hs,
              Vec3(0.04f, 0.055f, 0.03f) * hs, ink, false);
    p.OnJoint("Brow", FigureShape::Box, B::Head, Vec3(0.055f * side, 0.19f, 0.122f) * hs,
              Vec3(0.065f, 0.016f, 0.02f) * hs, look.hair, false);
  }
  p.OnJoint("Mouth", FigureShape::Box, B::Head, Vec3(0, 0.075f, 0.128f) * hs, Vec3(0.07f, 0.014f, 0.02f) * hs,
            Color{0.55f, 0.12f, 0.12f, 1.0f}, false);
  if (look.beard) {
    p.OnJoint("Beard", FigureShape::RoundedBox, B::Head, Vec3(0, 0.04f, 0.075f) * hs, Vec3(0.2f, 0.09f, 0.12f) * hs,
              look.hair);
  }
  AddHair(p, look, hs);
  if (look.headband) {
    p.OnJoint("Headband", FigureShape::RoundedBox, B::Head, Vec3(0, 0.19f, 0.0f) * hs, Vec3(0.29f, 0.045f, 0.29f) * hs,
              look.accent);
  }
}

void AddTorso(PartList& p, const FighterLook& look) {
  const float b = look.bulk;
  const bool f = look.female;
  const JointPose& spine = p.joint(B::Spine);
  const JointPose& neck = p.joint(B::Neck);
  const JointPose& chest = p.joint(B::Chest);
  // Joint positions are in world space, so the scale is divided out here; Solid multiplies it back
  // in.
  const float h = glm::length(neck.position - spine.position) / p.scale();
  const Mat4 frame = UprightFrame(spine.position, spine.position, neck.position, chest.rotation);
  const bool visible = spine.visible && chest.visible;
  // Chest and waist must overlap to hide the seam. With the male rest height of 0.39 the chest
  // covers 0.121 to 0.363 above the spine joint and the waist -0.027 to 0.168.
  p.Solid("Chest", FigureShape::RoundedBox, frame, Vec3(0, h * 0.62f, 0),
          Vec3((f ? 0.36f : 0.46f) * b, h * 0.62f, (f ? 0.22f : 0.25f) * b), look.top, visible);
  p.Solid("Waist", FigureShape::RoundedBox, frame, Vec3(0, h * 0.18f, 0),
          Vec3((f ? 0.27f : 0.36f) * b, h * 0.5f, (f ? 0.19f : 0.22f) * b), look.top, visible);
  p.OnJoint("Pelvis", FigureShape::RoundedBox, B::Hips, Vec3(0, -0.03f, 0),
            Vec3((f ? 0.37f : 0.33f) * b, 0.2f, 0.22f * b), look.bottom);
  if (look.belt) {
    p.OnJoint("Belt", FigureShape::RoundedBox, B::Hips, Vec3(0, 0.07f, 0),
              Vec3((f ? 0.38f : 0.35f) * b, 0.05f, 0.235f * b), look.accent);
  }
}

void AddArm(PartList& p, const FighterLook& look, B upper, B lower, B hand) {
  const float b = look.bulk * (look.female ? 0.85f : 1.0f);
  p.OnJoint("Shoulder", FigureShape::Sphere, upper, Vec3(0.0f), Vec3(0.15f * b), look.top);
  p.Limb("UpperArm", upper, lower, 0.12f * b, look.top);
  p.Limb("LowerArm", lower, hand, 0.1f * b, look.longSleeves ? look.top : look.skin);
  const JointPose& w = p.joint(hand);
  const JointPose& e = p.joint(lower);
  Vec3 dir = w.position - e.position;
  dir = glm::length(dir) > 1e-5f ? glm::normalize(dir) : Vec3(0, -1, 0);
  // Pushes the hand past the wrist along the forearm. This offset is added in world space, outside
  // Solid's scaling, so it needs the scale itself.
  const Mat4 frame = FrameAt(w.position + dir * (0.05f * p.scale()), w.rotation);
  p.Solid("Hand", FigureShape::RoundedBox, frame, Vec3(0.0f), Vec3(0.11f * b), look.gloves ? look.accent : look.skin,
          w.visible);
}

void AddLeg(PartList& p, const FighterLook& look, B upper, B lower, B foot) {
  const float b = look.bulk * (look.female ? 0.92f : 1.0f);
  p.Limb("UpperLeg", upper, lower, 0.16f * b, look.bottom);
  p.Limb("LowerLeg", lower, foot, 0.13f * b, look.shorts ? look.skin : look.bottom);
  // Bulk widens the shoe but leaves its height and length alone, so the sole stays level: at the
  // male rest ankle, 0.09 - 0.035 - 0.045 puts it 0.01 above the ground.
  p.OnJoint("Shoe", FigureShape::RoundedBox, foot, Vec3(0, -0.035f, 0.05f), Vec3(0.13f * b, 0.09f, 0.27f), look.shoes);
}

}  // namespace

Vec3 FighterFigure::RestJoint(HumanoidBone bone, bool female) {
  const float shoulder = female ? 0.19f : 0.23f;
  const float hip = female ? 0.115f : 0.1f;
  const float k = female ? 0.95f : 1.0f;  // the whole frame is a little smaller
  Vec3 p(0.0f);
  switch (bone) {
    case B::Hips:
      p = {0, 0.98f, 0};
      break;
    case B::Spine:
      p = {0, 1.08f, 0};
      break;
    case B::Chest:
      p = {0, 1.25f, 0};
      break;
    case B::Neck:
      p = {0, 1.47f, 0};
      break;
    case B::Head:
      p = {0, 1.56f, 0};
      break;
    case B::UpperArm_L:
      p = {-shoulder, 1.42f, 0};
      break;
    case B::LowerArm_L:
      p = {-shoulder - 0.04f, 1.15f, 0.02f};
      break;
    case B::Hand_L:
      p = {-shoulder - 0.06f, 0.9f, 0.04f};
      break;
    case B::UpperArm_R:
      p = {shoulder, 1.42f, 0};
      break;
    case B::LowerArm_R:
      p = {shoulder + 0.04f, 1.15f, 0.02f};
      break;
    case B::Hand_R:
      p = {shoulder + 0.06f, 0.9f, 0.04f};
      break;
    case B::UpperLeg_L:
      p = {-hip, 0.93f, 0};
      break;
    case B::LowerLeg_L:
      p = {-hip - 0.01f, 0.5f, 0.02f};
      break;
    case B::Foot_L:
      p = {-hip - 0.01f, 0.09f, 0};
      break;
    case B::UpperLeg_R:
      p = {hip, 0.93f, 0};
      break;
    case B::LowerLeg_R:
      p = {hip + 0.01f, 0.5f, 0.02f};
      break;
    case B::Foot_R:
      p = {hip + 0.01f, 0.09f, 0};
      break;
    case B::Count:
      break;
  }
  // Only heights shrink, so female hips sit at 0.98 * 0.95 = 0.931; the widths were already chosen
  // through `shoulder` and `hip`.
  return p * Vec3(1.0f, k, 1.0f);
}

// The order matters: FigureMesh takes parts from the front up to kMaxParts, so the legs would be
// lost first. Spiky hair with belt, beard and headband gives the longest list, 33 parts.
std::vector<FigurePart> FighterFigure::Build(const FighterLook& look, const FigurePose& pose, float scale) {
  PartList p(pose, scale);
  AddTorso(p, look);
  AddHead(p, look);
  AddArm(p, look, B::UpperArm_L, B::LowerArm_L, B::Hand_L);
  AddArm(p, look, B::UpperArm_R, B::LowerArm_R, B::Hand_R);
  AddLeg(p, look, B::UpperLeg_L, B::LowerLeg_L, B::Foot_L);
  AddLeg(p, look, B::UpperLeg_R, B::LowerLeg_R, B::Foot_R);
  // A member is not moved implicitly on return, so without std::move the vector would be copied.
  return std::move(p.parts);
}

}  // namespace platform
