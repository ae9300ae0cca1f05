#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The one seeded random source every draw goes through, so a seed replays a run exactly.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  float Value();                   // [0, 1], both ends included
  float Range(float a, float b);   // [a, b], both ends included
  int Range(int a, int b);         // [a, b): never b; a when b <= a
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();             // unit vector
  Vec2 InsideUnitCircle();
  Quat Rotation();                 // uniform random rotation

  // The mapping behind Value(): 0 gives 0 and 0xFFFFFFFF gives 1.
  static float UnitFromBits(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

 private:
  uint64_t state_[2];
};

// The running engine's random source.
Random& Rng();

}  // namespace engine
