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

// The stretch of road looked at: wide enough for a car crossing towards the road to be seen
// the whole time it needs to reach it, high enough for what falls onto it.
constexpr float kSightAcross = 45.0f;  // metres either side of the car
constexpr float kSightMiddle = 20.0f;  // height of the middle of the stretch
constexpr float kSightUp = 40.0f;      // metres above and below that

const RoadSight* SightOf(const engine::Collider& collider) {
  const engine::Rigidbody* body = collider.attachedRigidbody();
  const engine::GameObject& object = body ? body->gameObject() : collider.gameObject();
  return object.GetComponent<RoadSight>();
}

}  // namespace

void RoadLookout::Reserve(size_t things) {
  hits_.reserve(2 * things);  // a thing may have several colliders
  seen_.reserve(things);
  things_.reserve(things);
}

void RoadLookout::Look(const engine::Vec3& self, float behind, float ahead) {
  things_.clear();
  seen_.clear();
  const engine::Bounds region{{self.x, kSightMiddle, self.z + 0.5f * (ahead - behind)}, {kSightAcross, kSightUp, 0.5f * (ahead + behind)}};
  engine::Physics::OverlapBox(region, hits_, kSightLayers, engine::QueryTriggers::Collide);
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
  if (in < -behind || in > ahead) return;
  things_.push_back({s.position.x, in, s.velocity.x, s.velocity.z, s.halfSize.x, s.halfSize.z, s.role});
}

void RoadLookout::Coast(float selfVz, float seconds) {
  for (Thing& thing : things_) {
    thing.x += thing.vx * seconds;
    thing.ahead += (thing.vz - selfVz) * seconds;
  }
}
