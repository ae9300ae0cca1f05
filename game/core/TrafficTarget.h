#pragma once
#include "engine/core/Math.h"

// What the run rules ask of a traffic car: the near-miss rays whether it is a police car, the
// bonus checkpoint's bomb to knock it away. Traffic cars implement it.
class TrafficTarget {
 public:
  virtual ~TrafficTarget() = default;
  virtual bool isPolice() const = 0;
  virtual engine::Vec3 worldPosition() const = 0;
  virtual void Bombed(const engine::Vec3& from) = 0;  // knocked away from that point
};
