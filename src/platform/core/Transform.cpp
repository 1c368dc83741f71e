/*
 * Local values are the truth here, and world values are worked out from them by walking up the
 * parents. The local setters and the parent changes raise the counters and mark kept world poses
 * below as stale, and the next read of position() or rotation() works them out again. The world
 * setters convert into the parent's space and end in the local setters, so they share that
 * bookkeeping. World matrices and lossy scales are not kept and cost a walk to the root per call.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  ++version_;
  ++changes_;
  TouchTree();
}
void Transform::SetLocalRotation(const Quat& q) {
  // Rotating a vector by a quaternion assumes unit length, so drift from repeated products is
  // removed here.
  localRotation_ = glm::normalize(q);
  ++version_;
  ++changes_;
  TouchTree();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  ++version_;
  ++changes_;
  TouchTree();
}

Mat4 Transform::localToWorldMatrix() const {
  // Read right to left: scale, then rotate, then move, the same order as TransformPoint.
  Mat4 local =
      glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Kept until this transform or one above it changes: the same sums as ever, done once. A
// transform that keeps a pose marks the way up as holding poses, so that marking a subtree stale
// can stop at a transform below which nothing is kept (a bone's pose needs no pose of its own
// parents: its sums run up the chain from its local values).
Vec3 Transform::position() const {
  if (positionStale_) {
    worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    positionStale_ = false;
    Keeps();
  }
  return worldPosition_;
}

Quat Transform::rotation() const {
  if (rotationStale_) {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    rotationStale_ = false;
    Keeps();
  }
  return worldRotation_;
}

void Transform::Keeps() const {
  // Stops at the first ancestor already marked, because a marked transform has marked parents all
  // the way up.
  for (const Transform* t = this; t && t->nothingKept_; t = t->parent_) t->nothingKept_ = false;
}

void Transform::Stale() {
  // Without this early exit, several setters in a row would walk the whole subtree each time.
  if (nothingKept_) return;
  nothingKept_ = true;
  positionStale_ = true;
  rotationStale_ = true;
  for (Transform* child : children_) child->Stale();
}

// A product per component that ignores rotation: a parent at (2,1,1) and a child at (3,1,1) give
// (6,1,1).
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quat& q) { SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

Vec3 Transform::TransformPoint(const Vec3& p) const {
  const Vec3 local = localRotation_ * (localScale_ * p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the root down. With scale 2, position (1,0,0) and no rotation,
// (3,0,0) maps to (7,0,0), and back as (7-1)/2 = 3.
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  return unrotated / localScale_;
}

void Transform::TouchTree() {
  Stale();
  Transform* top = this;
  while (top->parent_) top = top->parent_;
  ++top->treeVersion_;
}

void Transform::Detach() {
  if (!parent_) return;
  // Must run while parent_ is still set, so that the old tree's root counts the loss.
  TouchTree();
  ++changes_;
  ++parentChanges_;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Both are read before Detach, while the old parent still defines the world pose.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Position and rotation are restored but the local scale is left alone, so lossyScale() can
  // change under a scaled parent.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  ++version_;
  ++changes_;
  ++parentChanges_;
  // Detach told the old root; this tells the new one, even when the local values were kept.
  TouchTree();
  owner_->OnParentChanged();
}

// An empty path gives this transform itself. At each step the first child with the name is taken
// and there is no going back, so a second child of the same name is not searched.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->gameObject()->name == name) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject()->name == name) return c;
    if (Transform* found = c->FindDeep(name)) return found;
  }
  return nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, and null gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

}  // namespace platform
