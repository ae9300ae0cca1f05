#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class TransformObserver;

// Position, rotation and scale of a GameObject relative to its parent. World values are
// cached and recomputed lazily when the transform or one of its ancestors changes.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }

  Vec3 forward() const { return rotation() * axis::forward; }
  Vec3 right() const { return rotation() * axis::right; }
  Vec3 up() const { return rotation() * axis::up; }

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const;
  Mat4 localToWorld() const;

  void Translate(const Vec3& delta, bool inWorldSpace = false);
  void Rotate(const Vec3& eulerDegrees, bool inWorldSpace = false);
  void LookAt(const Vec3& worldTarget, const Vec3& up = axis::up);

  Transform* parent() const { return parent_; }
  Transform& root();
  // Re-parents; with keepWorldPose the world position, rotation and scale stay as they were.
  void SetParent(Transform* newParent, bool keepWorldPose = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const { return *children_[static_cast<size_t>(index)]; }
  const std::vector<Transform*>& children() const { return children_; }
  // Direct child with this name, or nullptr.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform& ancestor) const;

  // Changes whenever this transform's world pose may have changed (its own or an ancestor's
  // move); lets physics notice teleported bodies and moved static colliders cheaply.
  uint32_t changeCount() const { return changeCount_; }
  // Observers hear of every change changeCount counts; not owned, and removed before they go.
  void AddObserver(TransformObserver& observer);
  void RemoveObserver(TransformObserver& observer);  // idempotent; the list keeps its capacity

 private:
  friend class GameObject;
  void MarkDirty();
  void UpdateWorld() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // Most transforms have no observer and a body's object two at most: those need no heap, so
  // a car switched on for the first time mid-run allocates nothing.
  TransformObserver* observers_[2] = {nullptr, nullptr};
  std::vector<TransformObserver*> moreObservers_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{kIdentity};
  Vec3 localScale_{1.0f};
  uint32_t changeCount_ = 0;
  mutable bool dirty_ = true;
  mutable Vec3 worldPosition_{0.0f};
  mutable Quat worldRotation_{kIdentity};
  mutable Vec3 worldScale_{1.0f};
};

}  // namespace engine
