/*
 * Turns rotations into headings on the ground plane and compares them for steering.
 */
#include "game/core/Strada_CalculateAngle.h"

#include <algorithm>
#include <cmath>

#include "game/core/utils/MyUtils.h"

namespace {
constexpr float kRadToDeg = 57.29578f;

float Heading(const engine::Quat& q) {
  const engine::Vec3 f = q * engine::axis::forward;
  return std::atan2(f.x, f.z) * kRadToDeg;
}
}  // namespace

float Strada_CalculateAngle::CalculateAngle(const engine::Quat& a, const engine::Quat& b) {
  float d = Heading(b) - Heading(a);
  // Wraps the difference into 0..360 before the upper half is folded to negative: headings 170 and
  // -170 differ by -340, which becomes 20, a short right turn.
  d = std::clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Strada_CalculateAngle::ChaseAngle(const engine::Vec3& forward, const engine::Vec3& targetDirection,
                                        const engine::Vec3& up) {
  return MyUtils::AngleDir(forward, targetDirection, up);
}
