/*
 * Converts between Euler angles, directions and quaternions, and steps or blends values within
 * limits. EulerDegrees and ToEulerDegrees share one rotation order, so a change to one must be
 * matched in the other. RotateTowards measures with AngleBetween and turns the result into a slerp
 * fraction. Near-zero lengths and angles get their own branches where the general formulas would
 * divide by them.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Quat EulerDegrees(float x, float y, float z) {
  const Quat qx = glm::angleAxis(glm::radians(x), axis::right);
  const Quat qy = glm::angleAxis(glm::radians(y), axis::up);
  const Quat qz = glm::angleAxis(glm::radians(z), axis::forward);
  // The rightmost factor acts first on a vector.
  return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input: -450 gives -90, which becomes 270.
  if (d < 0.0f) d += 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 in the addition above; this folds it to 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Vec3 ToEulerDegrees(const Quat& q) {
  // Decompose R = Ry * Rx * Rz.
  const Mat4 m = glm::mat4_cast(glm::normalize(q));
  // Column-major: m[col][row].
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis, so z stays 0 and y carries
    // the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return kIdentity;
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // An `up` parallel to `forward` spans no plane with it, so another axis stands in: world up, or
  // world forward when f itself is nearly vertical.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::abs(f.y) < 0.99f ? axis::up : axis::forward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

float AngleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the abs; the min keeps rounding above 1 from making acos
  // return NaN.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = AngleBetween(from, to);
  if (angle <= maxDegrees || angle < 1e-6f) return to;
  // A limit of 10 degrees on a 40 degree gap gives a fraction of 0.25.
  return glm::slerp(from, to, maxDegrees / angle);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 delta = target - current;
  const float dist = glm::length(delta);
  if (dist <= maxDelta || dist < 1e-9f) return target;
  return current + delta / dist * maxDelta;
}

Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
  t = Clamp01(t);
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  const Vec3 na = a / la;
  const Vec3 nb = b / lb;
  const float cosAngle = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  // Length blends apart from direction: lengths 2 and 4 at t = 0.5 give 3.
  const float len = la + (lb - la) * t;
  if (angle < 1e-4f) return glm::normalize(na + (nb - na) * t) * len;
  const float s = std::sin(angle);
  if (s < 1e-4f) {
    // Opposite directions: any great circle will do, but dividing by sin(angle) would blow up.
    Vec3 side = glm::cross(na, axis::up);
    if (glm::length(side) < 1e-3f) side = glm::cross(na, axis::right);
    side = glm::normalize(side);
    return (std::cos(t * angle) * na + std::sin(t * angle) * side) * len;
  }
  const Vec3 dir = (std::sin((1.0f - t) * angle) / s) * na + (std::sin(t * angle) / s) * nb;
  return dir * len;
}

int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both operands have the same sign, so the sign of b tells which end
  // was passed.
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace engine
