#pragma once
#include <cstdint>

#include "engine/physics/PhysicsWorld.h"

class btCollisionObject;

namespace engine {

class Collider;

// Which colliders a query (or a wheel ray) may touch: a layer mask, the trigger rule and one
// object to skip.
struct QueryFilter {
  uint32_t layerMask = kAllLayers;
  QueryTriggers triggers = QueryTriggers::Collide;
  const btCollisionObject* ignore = nullptr;

  // Broadphase test; a body passes when any of its colliders might (checked per child).
  bool MayHit(const btCollisionObject& object) const;
  bool Accepts(const Collider& collider) const;
};

}  // namespace engine
