#pragma once
#include <cstdint>

#include "engine/core/Math.h"

// What running into something on the road means to a driver.
enum class SightRole : uint8_t {
  Prize,  // worth driving through
  Car,    // a crash outside a super boost, a ram that pays inside one
  Wall,   // keep clear, boost or not
  Bump,   // costs a little outside a super boost, nothing inside one
};

// One thing on the road as a driver sees it: where it is, how big, how it moves.
struct Sighting {
  engine::Vec3 position{0.0f};
  engine::Vec3 velocity{0.0f};
  engine::Vec3 halfSize{0.5f};  // along the world axes
  SightRole role = SightRole::Wall;
};

// A pickup or hazard on or above the road, as it looks to whoever drives towards it (the
// autopilot). Components that lie in the car's way implement it.
class RoadSight {
 public:
  virtual ~RoadSight() = default;
  // False while there is nothing to see: used up, knocked away, not set up yet.
  virtual bool Sight(Sighting& out) const = 0;
};
