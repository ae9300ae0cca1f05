#include "engine/vehicle/VehicleRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BodyTag.h"
#include "engine/physics/LayerRayCallback.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  const BodyTag* tag = TagOf(chassis_);
  const uint32_t mask = tag ? world_.CollisionMaskOf(tag->layer) : kAllLayers;
  LayerRayCallback callback(from, to, QueryFilter{mask, QueryTriggers::Ignore, &chassis_});
  world_.bullet().rayTest(from, to, callback);
  if (!callback.hasHit()) return nullptr;
  result.m_hitPointInWorld = callback.m_hitPointWorld;
  result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
  result.m_distFraction = callback.m_closestHitFraction;
  return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

}  // namespace engine
