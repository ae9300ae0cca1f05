/*
 * Narrows Bullet's closest-ray callback to what a QueryFilter lets through: needsCollision drops
 * whole objects early, then addSingleResult judges the single collider that was hit.
 */
#include "engine/physics/LayerRayCallback.h"

#include "engine/physics/BodyTag.h"

namespace engine {

LayerRayCallback::LayerRayCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter)
    : ClosestRayResultCallback(from, to), filter_(filter) {}

bool LayerRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
  return filter_.MayHit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar LayerRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // Compound children report their index as the triangle index.
  const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  Collider* collider = ColliderOf(*result.m_collisionObject, child);
  // Returning the unchanged fraction leaves the ray its present reach, so a refused collider does
  // not hide an accepted one behind it.
  if (!collider || !filter_.Accepts(*collider)) return m_closestHitFraction;
  hitCollider = collider;
  return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace engine
