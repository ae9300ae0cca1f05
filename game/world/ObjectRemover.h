#pragma once
#include <cstdint>

#include "engine/core/Component.h"

enum class RemoveType : uint8_t { timeDelay = 0, playerDistance = 1 };

// Hides its object `delay` seconds after it first became active (timeDelay), or once the car
// has passed it by 10 m (playerDistance).
class ObjectRemover : public engine::Component {
 public:
  RemoveType removeType = RemoveType::timeDelay;
  int delay = 4;
  float removeTime = 5.0f;  // game time of the timed hiding

  void Start() override;  // first active; becoming active again later does not restart the delay
  void Update() override;
};
