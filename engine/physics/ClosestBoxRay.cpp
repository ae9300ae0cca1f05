/*
 * Finds the nearest box along a ray. Bullet's broadphase calls process for each candidate object,
 * which passes its box, or each box of a compound, to Cut. Cut stores a hit in the public fields
 * and shortens m_lambda_max to it, so later boxes must be at least as near to replace it.
 */
#include "engine/physics/ClosestBoxRay.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <utility>

#include "engine/physics/BodyTag.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Distances are multiples of `direction`, so it must have unit length for them to be world units.
ClosestBoxRay::ClosestBoxRay(const btVector3& from, const btVector3& direction, float maxDistance, const QueryFilter& filter)
    : from_(from), direction_(direction), filter_(filter) {
  for (int i = 0; i < 3; ++i) {
    // The broadphase uses these inverses and signs to test bounding boxes; the large value stands
    // in for dividing by zero.
    m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
    m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
  }
  m_lambda_max = maxDistance;
}

bool ClosestBoxRay::process(const btBroadphaseProxy* proxy) {
  const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!filter_.MayHit(object)) return true;
  // Dereferenced unchecked, so this relies on MayHit turning away objects without a tag.
  const BodyTag& tag = *TagOf(object);
  const btCollisionShape& shape = *object.getCollisionShape();
  if (tag.kind != BodyTag::Kind::Body) {
    Cut(*tag.collider, object, object.getWorldTransform(), static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
    return true;
  }
  const auto& children = tag.rigidbody->colliders();
  if (shape.isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes() && i < static_cast<int>(children.size()); ++i) {
      const auto& box = *static_cast<const btBoxShape*>(compound.getChildShape(i));
      Cut(*children[static_cast<size_t>(i)], object, object.getWorldTransform() * compound.getChildTransform(i),
          box.getHalfExtentsWithMargin());
    }
  } else if (!children.empty()) {  // a lone box used directly as the body's shape
    Cut(*children.front(), object, object.getWorldTransform(), static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
  }
  return true;
}

void ClosestBoxRay::Cut(Collider& candidate, const btCollisionObject& owner, const btTransform& pose,
                        const btVector3& halfExtents) {
  if (!filter_.Accepts(candidate)) return;
  // Slab test in the box's own frame: where the ray enters all three slabs.
  const btVector3 origin = pose.invXform(from_);
  const btVector3 dir = pose.getBasis().transpose() * direction_;
  // Starting at 0 keeps faces behind the ray's origin from counting as entries.
  float enter = 0.0f;
  float exit = m_lambda_max;
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float h = halfExtents[axis];
    // Parallel to this slab: the ray either misses it altogether or lies within it for its whole
    // length.
    if (dir[axis] == 0.0f) {
      if (origin[axis] < -h || origin[axis] > h) return;
      continue;
    }
    // For a half extent of 1, an origin at -5 and direction +1, near is 4 and far 6, entering by
    // the negative face. From 5 with direction -1 they come out as 6 and 4, so they are swapped
    // and the sign turns positive.
    float near = (-h - origin[axis]) / dir[axis];
    float far = (h - origin[axis]) / dir[axis];
    float sign = -1.0f;  // entering through the face on the negative side
    if (near > far) {
      std::swap(near, far);
      sign = 1.0f;
    }
    if (near > enter) {
      enter = near;
      enterAxis = axis;
      enterSign = sign;
    }
    exit = std::min(exit, far);
    // The ray leaves one slab before entering another, or the box lies beyond the nearest hit so
    // far.
    if (enter > exit) return;
  }
  if (enterAxis < 0) return;  // started inside
  btVector3 localNormal(0, 0, 0);
  localNormal[enterAxis] = enterSign;
  collider = &candidate;
  object = &owner;
  distance = enter;
  point = from_ + direction_ * enter;
  normal = pose.getBasis() * localNormal;
  m_lambda_max = enter;  // nothing farther can win now
}

}  // namespace engine
