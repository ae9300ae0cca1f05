/*
 * Draws numbers from a two-word state that Seed fills and NextU32 advances; the floats, ranges and
 * shapes build on NextU32. One extra draw shifts the results of those after it, so the number and
 * order of calls matter for replaying a seed.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Advances x through the reference, so the two calls in Seed yield different words.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
  state_[0] = SplitMix(seed);
  state_[1] = SplitMix(seed);
}

uint32_t Random::NextU32() {
  // xorshift128+
  uint64_t s1 = state_[0];
  const uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<uint32_t>((state_[1] + s0) >> 32);
}

float Random::Value() {
  return UnitFromBits(NextU32());
}

float Random::Range(float a, float b) {
  const float v = a + (b - a) * Value();
  // Rounding in the blend can step just past an end; the clamp handles either order of a and b.
  if (a <= b) return v < a ? a : (v > b ? b : v);
  return v < b ? b : (v > a ? a : v);
}

int Random::Range(int a, int b) {
  // Returns without drawing, so an empty range leaves the sequence where it was.
  if (b <= a) return a;
  // Widened to 64 bits because b - a can exceed an int: the full int range spans 4294967295.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(NextU32() % span));
}

Vec3 Random::OnUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 6.2831853f);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Vec2 Random::InsideUnitCircle() {
  const float angle = Range(0.0f, 6.2831853f);
  // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
  // gives radius 0.5.
  const float r = std::sqrt(Value());
  return {r * std::cos(angle), r * std::sin(angle)};
}

Quat Random::Rotation() {
  // Shoemake's uniform quaternion.
  const float u1 = Value();
  const float u2 = Range(0.0f, 6.2831853f);
  const float u3 = Range(0.0f, 6.2831853f);
  const float a = std::sqrt(1.0f - u1);
  const float b = std::sqrt(u1);
  return glm::normalize(Quat(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)));
}

Random& Rng() { return Engine::Get().random(); }

}  // namespace engine
