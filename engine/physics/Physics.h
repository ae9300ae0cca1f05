#pragma once
// Game-facing physics queries and settings on the current PhysicsWorld. Without a world,
// queries find nothing and settings are ignored.
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
 public:
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  static int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                           uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  // See PhysicsWorld::OverlapSphereWithin: the answer among what touched `volume` at the last step.
  static int OverlapSphereWithin(const Collider& volume, const Vec3& center, float radius, std::vector<Collider*>& results,
                                 uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static void SetLayerName(int layer, std::string name);
  static Vec3 gravity();
  static void SetGravity(const Vec3& g);
};

}  // namespace engine
