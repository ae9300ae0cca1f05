/*
 * Answers the vehicle's wheel rays with the physics world's own query and translates the nearest
 * hit into Bullet's result record.
 */
#include "engine/vehicle/VehicleRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BodyTag.h"
#include "engine/physics/ClosestBoxRay.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  const BodyTag* tag = TagOf(chassis_);
  const uint32_t mask = tag ? world_.CollisionMaskOf(tag->layer) : kAllLayers;
  const btVector3 span = to - from;
  const float length = span.length();
  // A zero-length ray has no direction to divide out below.
  if (length <= 0.0f) return nullptr;
  const ClosestBoxRay ray = world_.CastRay(from, span / length, length, QueryFilter{mask, QueryTriggers::Ignore, &chassis_});
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.point;
  result.m_hitNormalInWorld = ray.normal;
  // Bullet takes the hit as a fraction of the ray: 0.3 m along a 0.6 m ray gives 0.5.
  result.m_distFraction = ray.distance / length;
  return const_cast<btCollisionObject*>(ray.object);
}

}  // namespace engine
