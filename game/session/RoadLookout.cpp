/*
 * Turns one sphere query into a list of road things placed relative to the car. Look empties its
 * lists, maps hits to RoadSight components and takes each once; Add then asks the component for
 * its sighting and stores it if in range.
 */
#include "game/session/RoadLookout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/WorldLayers.h"

namespace {

constexpr uint32_t kSightLayers = WorldLayers::Bit(WorldLayers::kTrafficCar) | WorldLayers::Bit(WorldLayers::kObstacle) |
                                  WorldLayers::Bit(WorldLayers::kPlayerTrigger) | WorldLayers::Bit(WorldLayers::kCoin) |
                                  WorldLayers::Bit(WorldLayers::kLooseObject);

const RoadSight* SightOf(const engine::Collider& collider) {
  // Colliders sharing a body lead to the same component, which lets Look spot repeats.
  const engine::Rigidbody* body = collider.attachedRigidbody();
  const engine::GameObject& object = body ? body->gameObject() : collider.gameObject();
  return object.GetComponent<RoadSight>();
}

}  // namespace

void RoadLookout::Look(const engine::Vec3& self, float behind, float ahead) {
  things_.clear();
  seen_.clear();
  const float radius = 0.5f * (ahead + behind);
  // With 20 behind and 100 ahead the radius is 60 and the centre 40 in front, reaching exactly
  // both ends.
  const engine::Vec3 centre(self.x, 0.0f, self.z + 0.5f * (ahead - behind));
  engine::Physics::OverlapSphere(centre, radius, hits_, kSightLayers, engine::QueryTriggers::Collide);
  for (const engine::Collider* hit : hits_) {
    const RoadSight* sight = SightOf(*hit);
    if (!sight || std::find(seen_.begin(), seen_.end(), sight) != seen_.end()) continue;
    seen_.push_back(sight);
    Add(*sight, self, behind, ahead);
  }
}

void RoadLookout::Add(const RoadSight& sight, const engine::Vec3& self, float behind, float ahead) {
  Sighting s;
  if (!sight.Sight(s)) return;
  const float in = s.position.z - self.z;
  // A collider may touch the sphere while its sighting's position lies outside the stretch.
  if (in < -behind || in > ahead) return;
  things_.push_back({s.position.x, in, s.velocity.x, s.velocity.z, s.halfSize.x, s.halfSize.z, s.role});
}
