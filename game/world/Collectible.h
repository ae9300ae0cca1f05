#pragma once
#include "engine/core/Component.h"
#include "game/world/RoadSight.h"

namespace engine {
class Collider;
}

// An item on the road the run controller counts when the car drives through it.
class Collectible : public engine::Component, public RoadSight {
 public:
  bool Sight(Sighting& out) const override;

  void OnTriggerEnter(engine::Collider& other) override;
};
