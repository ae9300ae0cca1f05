/*
 * Forwards each static call to the PhysicsWorld that is current at that moment. The world is
 * looked up anew every time and no state is kept here, so a change of world takes effect with the
 * next call.
 */
#include "engine/physics/Physics.h"

namespace engine {

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  // A miss returns false and leaves hit as the caller passed it; only a hit fills it in.
  return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                           QueryTriggers triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    // Emptied here too, so a caller that reuses its list does not read the colliders of an earlier
    // query.
    results.clear();
    return 0;
  }
  return world->OverlapSphere(center, radius, results, layerMask, triggers);
}

int Physics::OverlapSphereWithin(const Collider& volume, const Vec3& center, float radius, std::vector<Collider*>& results,
                                 uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    results.clear();
    return 0;
  }
  return world->OverlapSphereWithin(volume, center, radius, results, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* world = PhysicsWorld::Current();
  // Without a world no layers count as ignored.
  return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

int Physics::NameToLayer(std::string_view name) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? world->NameToLayer(name) : -1;
}

void Physics::SetLayerName(int layer, std::string name) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetLayerName(layer, std::move(name));
}

Vec3 Physics::gravity() {
  PhysicsWorld* world = PhysicsWorld::Current();
  // Code that computes with gravity still gets a usable downward pull when there is no world.
  return world ? world->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vec3& g) {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(g);
}

}  // namespace engine
