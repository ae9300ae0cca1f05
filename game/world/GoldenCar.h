#pragma once
#include "engine/core/Component.h"

// The golden look of one traffic car. Stand-in until the pickups arrive: the traffic car
// already tells it when the player has wrecked it.
class GoldenCar : public engine::Component {
 public:
  int timesHit = 0;

  // The player wrecked the golden car; it goes back to an ordinary colour.
  void PlayerHitMe() { ++timesHit; }
};
