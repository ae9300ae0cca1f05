/*
 * Derives a box's world bounds, sphere test and Bullet shape from size_, center_ and the
 * transform. They share ScaledHalfExtents, so the three agree on the box's dimensions; the setters
 * call ShapeChanged to have the Bullet side follow.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
constexpr float kMinHalfExtent = 0.001f;
constexpr float kDefaultMargin = 0.04f;

Vec3 ScaledHalfExtents(const Vec3& size, const Vec3& scale) {
  // abs lets mirrored (negative) scales work, and the minimum keeps a flat box from having zero
  // thickness.
  return glm::max(glm::abs(size * scale) * 0.5f, Vec3(kMinHalfExtent));
}
}  // namespace

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

Bounds BoxCollider::bounds() const {
  const Transform& t = transform();
  const Vec3 half = ScaledHalfExtents(size_, t.lossyScale());
  const glm::mat3 basis = glm::mat3_cast(t.rotation());
  // Extent along each world axis: the rotated box's projection onto it.
  const glm::mat3 absBasis(glm::abs(basis[0]), glm::abs(basis[1]), glm::abs(basis[2]));
  // Half extents (1, 1, 1) turned 45 degrees about y give about (1.41, 1, 1.41).
  return {t.TransformPoint(center_), absBasis * half};
}

bool BoxCollider::IntersectsSphere(const Vec3& center, float radius) const {
  const Transform& t = transform();
  const Vec3 half = ScaledHalfExtents(size_, t.lossyScale());
  // Only the rotation is undone, as `half` already includes the scale; distances therefore stay in
  // world units and compare directly with radius.
  const Vec3 local = glm::inverse(t.rotation()) * (center - t.TransformPoint(center_));
  const Vec3 nearest = glm::clamp(local, -half, half);
  const Vec3 gap = local - nearest;
  return glm::dot(gap, gap) <= radius * radius;
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape() const {
  const Vec3 half = ScaledHalfExtents(size_, transform().lossyScale());
  // A smallest half extent of 0.02 gets a margin of 0.01; from 0.08 up the default applies.
  auto box = std::make_unique<btBoxShape>(ToBullet(half));
  // Bullet keeps the margin inside the box; thin boxes need a thinner one.
  box->setMargin(std::min(kDefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f));
  return box;
}

void BoxCollider::ShapePose(Vec3& position, Quat& rotation) const {
  position = transform().TransformPoint(center_);
  rotation = transform().rotation();
}

}  // namespace engine
