#pragma once
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>

#include "engine/physics/QueryFilter.h"

class btCollisionObject;
class btTransform;

namespace engine {

class Collider;

// The nearest box a ray enters, among the colliders a QueryFilter accepts. Bullet's
// broadphase walks the candidates; each box is then cut exactly (slab test) at its pose in
// the Bullet world, so it also serves wheel rays in the middle of a step. Bullet's own convex
// ray cast loses precision on long boxes (a road made of one box) and lets rays through.
// A ray starting inside a box does not hit it.
class ClosestBoxRay : public btBroadphaseRayCallback {
 public:
  ClosestBoxRay(const btVector3& from, const btVector3& direction, float maxDistance, const QueryFilter& filter);

  bool process(const btBroadphaseProxy* proxy) override;

  bool hasHit() const { return collider != nullptr; }
  Collider* collider = nullptr;
  const btCollisionObject* object = nullptr;
  float distance = 0.0f;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};

 private:
  void Cut(Collider& candidate, const btCollisionObject& owner, const btTransform& pose, const btVector3& halfExtents);

  btVector3 from_;
  btVector3 direction_;
  QueryFilter filter_;
};

}  // namespace engine
