#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/world/RoadSight.h"

namespace engine {
class Collider;
}

// What a driver sees on the road around the car besides the pooled traffic: the pickups and
// hazards that show themselves (RoadSight), found by one sphere query over their layers.
class RoadLookout {
 public:
  struct Thing {
    float x = 0.0f;
    float ahead = 0.0f;  // metres in front of the car, negative behind
    float vx = 0.0f;
    float vz = 0.0f;
    float halfWidth = 0.0f;
    float halfLength = 0.0f;
    SightRole role = SightRole::Wall;
  };

  // Everything from `behind` metres behind the car to `ahead` metres in front of it.
  void Look(const engine::Vec3& self, float behind, float ahead);
  const std::vector<Thing>& things() const { return things_; }

 private:
  void Add(const RoadSight& sight, const engine::Vec3& self, float behind, float ahead);

  std::vector<engine::Collider*> hits_;
  std::vector<const RoadSight*> seen_;  // this look's, so a thing of several colliders counts once
  std::vector<Thing> things_;
};
