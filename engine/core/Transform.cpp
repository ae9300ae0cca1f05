/*
 * Stores a local pose for each node and works out the world pose only when it is asked for.
 * Setters end in MarkDirty, which flags the node and its descendants and tells observers; world
 * getters go through UpdateWorld, which brings the ancestors up to date first. World-space setters
 * convert their input into the parent's space and store the result as local values.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TransformObserver.h"

namespace engine {

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  // Kept at unit length so that rounding from repeated products does not build up.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

Quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  UpdateWorld();
  return worldScale_;
}

namespace {
Vec3 SafeDivide(const Vec3& v, const Vec3& s) {
  // An axis with zero scale cannot be inverted and gives 0 instead of infinity or NaN: (6, 5, 8)
  // over (2, 0, 4) is (3, 0, 2).
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

void Transform::SetPosition(const Vec3& p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  SetLocalPosition(parent_->InverseTransformPoint(p));
}

void Transform::SetRotation(const Quat& q) {
  if (!parent_) {
    SetLocalRotation(q);
    return;
  }
  // World rotation is parent times local, so the parent's inverse on the left leaves the local
  // part.
  SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  if (!parent_) {
    // Without a parent both values are set under a single MarkDirty, so observers hear once; the
    // path below notifies twice.
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
    return;
  }
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  UpdateWorld();
  return worldPosition_ + worldRotation_ * (worldScale_ * local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  UpdateWorld();
  // Undoes TransformPoint in reverse order: position, rotation, scale. With position (10, 0, 0),
  // scale 2 and no rotation, world (12, 0, 0) gives local (1, 0, 0).
  return SafeDivide(glm::inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

// Uses rotation alone, so the vector keeps its length whatever the scale.
Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

Mat4 Transform::localToWorld() const {
  UpdateWorld();
  Mat4 m = glm::mat4_cast(worldRotation_);
  // Scaling the columns of the rotation matrix equals multiplying by a scale matrix on the right,
  // so scale applies before rotation.
  m[0] *= worldScale_.x;
  m[1] *= worldScale_.y;
  m[2] *= worldScale_.z;
  m[3] = Vec4(worldPosition_, 1.0f);
  return m;
}

void Transform::Translate(const Vec3& delta, bool inWorldSpace) {
  // An own-space delta is rotated but not scaled, so its length is in world units.
  SetPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool inWorldSpace) {
  const Quat r = EulerDegrees(eulerDegrees);
  if (inWorldSpace) {
    // Multiplying on the left turns about the world axes; on the right, as below, about the
    // transform's own axes.
    SetRotation(r * rotation());
  } else {
    SetLocalRotation(localRotation_ * r);
  }
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
  SetRotation(LookRotation(worldTarget - position(), up));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
  // The world pose must be read before parent_ changes, as UpdateWorld derives it from the current
  // parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  owner_->HierarchyChanged();  // the hierarchy it leaves; OnParentChanged stamps the one it joins
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
      // World scale 2 under a parent of scale 4 becomes local scale 0.5.
      localScale_ = SafeDivide(worldScale, parent_->lossyScale());
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // Needed even when the local values are kept, because the new parent alone changes the world
  // pose.
  MarkDirty();
  owner_->OnParentChanged();
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == name) return child;
  }
  return nullptr;
}

// Strict: a transform is not a child of itself, which is why SetParent tests that case separately.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::AddObserver(TransformObserver& observer) {
  for (TransformObserver* known : observers_) {
    if (known == &observer) return;
  }
  if (std::find(moreObservers_.begin(), moreObservers_.end(), &observer) != moreObservers_.end()) return;
  // Free slots are used only after both stores were searched: a removal can leave a slot empty
  // while this observer already sits in moreObservers_.
  for (TransformObserver*& slot : observers_) {
    if (!slot) {
      slot = &observer;
      return;
    }
  }
  moreObservers_.push_back(&observer);
}

void Transform::RemoveObserver(TransformObserver& observer) {
  for (TransformObserver*& slot : observers_) {
    // The slot is emptied without shifting the others; MarkDirty skips null slots.
    if (slot == &observer) slot = nullptr;
  }
  std::erase(moreObservers_, &observer);
}

void Transform::MarkDirty() {
  ++changeCount_;
  // Set before the observers are called, so one that reads this transform's world pose gets the
  // new values. There is no early exit for a node already dirty, since observers are told of each
  // change.
  dirty_ = true;
  for (TransformObserver* observer : observers_) {
    if (observer) observer->TransformMoved();
  }
  for (TransformObserver* observer : moreObservers_) observer->TransformMoved();
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
  // A clean node can return at once because a change in an ancestor is passed down by MarkDirty.
  if (!dirty_) return;
  if (parent_) {
    parent_->UpdateWorld();
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    // Scale combines axis by axis, so the shear of a rotated child under an unevenly scaled parent
    // is not represented.
    worldScale_ = parent_->worldScale_ * localScale_;
    worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldPosition_ = localPosition_;
  }
  dirty_ = false;
}

}  // namespace engine
