#pragma once
// Position, rotation and scale of a scene object, in a parent/child hierarchy.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  Mat4 localToWorldMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }

  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  // A child by name, or by a slash-separated path of names ("Model/Hips/Hand_R").
  Transform* Find(std::string_view path) const;
  // The first descendant (depth first) with this name.
  Transform* FindDeep(std::string_view name) const;
  Transform* root() const;
  bool IsChildOf(const Transform* other) const;

  // Counts every change of this transform's local values; bodies compare it to follow moves.
  unsigned long long version() const { return version_; }
  // Count every change of any transform, and every change of any parent: while neither
  // moved, whoever mirrors transforms (the physics world) has nothing to look at.
  static unsigned long long changeCount() { return changes_; }
  // On a root: counts every change of a transform in its tree (local values, parents), so
  // that a mirror of many trees looks only into the ones that moved.
  unsigned long long treeVersion() const { return treeVersion_; }
  static unsigned long long parentChangeCount() { return parentChanges_; }

 private:
  friend class GameObject;
  void Detach();
  void TouchTree();
  void Stale();
  void Keeps() const;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = Identity();
  Vec3 localScale_{1.0f};
  unsigned long long version_ = 0;
  unsigned long long treeVersion_ = 0;
  mutable Vec3 worldPosition_{0.0f};
  mutable Quat worldRotation_ = Identity();
  mutable bool positionStale_ = true;
  mutable bool rotationStale_ = true;
  // Neither this transform nor any below it keeps a world pose.
  mutable bool nothingKept_ = true;
  static inline unsigned long long changes_ = 0;
  static inline unsigned long long parentChanges_ = 0;
};

}  // namespace platform
