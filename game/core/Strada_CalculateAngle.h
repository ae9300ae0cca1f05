#pragma once
#include "engine/core/Math.h"

// Heading helpers for the vehicle controller's steering conversion.
class Strada_CalculateAngle {
 public:
  Strada_CalculateAngle() = delete;
  // Signed turn about the vertical from a to b in degrees, in -180..180, positive to the right.
  static float CalculateAngle(const engine::Quat& a, const engine::Quat& b);
  // +1 when targetDirection lies to the right of forward about up, -1 to the left, else 0.
  static float ChaseAngle(const engine::Vec3& forward, const engine::Vec3& targetDirection, const engine::Vec3& up);
};
