#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// One pooled traffic car.
class Strada_TrafficCar : public engine::Component {
 public:
  bool isCop = false;  // a police car

  // Wrecks the car as if by an explosion at pos.
  void Bombed(const engine::Vec3& pos);
};
