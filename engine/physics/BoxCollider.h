#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` centred on `center`, both in the object's local space (so scaled with it).
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  Vec3 size() const { return size_; }
  void SetSize(const Vec3& size);
  Vec3 center() const { return center_; }
  void SetCenter(const Vec3& center);

  Bounds bounds() const override;
  bool IntersectsSphere(const Vec3& center, float radius) const override;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape() const override;
  void ShapePose(Vec3& position, Quat& rotation) const override;
  Vec3 localShapeOrigin() const override { return center_; }

 private:
  Vec3 size_{1.0f};
  Vec3 center_{0.0f};
};

}  // namespace engine
