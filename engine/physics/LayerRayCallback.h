#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/QueryFilter.h"

namespace engine {

class Collider;

// Closest hit of a ray among the colliders a QueryFilter accepts, child colliders of a
// body judged one by one.
class LayerRayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  LayerRayCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  Collider* hitCollider = nullptr;

 private:
  QueryFilter filter_;
};

}  // namespace engine
