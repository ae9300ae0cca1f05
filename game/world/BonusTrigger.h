#pragma once
#include "engine/core/Component.h"
#include "game/world/RoadSight.h"

namespace engine {
class Collider;
}

// The diamond on the stage's bonus segment: driving through it collects one of the stage's
// diamonds and its rewards through the run controller's bonus checkpoint.
class BonusTrigger : public engine::Component, public RoadSight {
 public:
  float delay = 3.0f;             // seconds between accepted touches
  float nextHitPossible = 1.0f;   // game time after which a touch counts

  bool isReady() const;
  bool Sight(Sighting& out) const override;

  void OnTriggerEnter(engine::Collider& other) override;
};
