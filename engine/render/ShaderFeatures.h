#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The optional parts of a world program, compiled in or out. A software rasteriser (Mesa's
// llvmpipe) runs both sides of every branch for every pixel, so a wet-road film, a mirror coat
// or headlight pools left to a uniform would be paid for on every pixel even where they are
// off; each combination in use is its own program instead.
struct ShaderFeatures {
  bool lit = false;      // sun and ambient (per vertex: the faces are flat)
  bool spots = false;    // headlight pools, per pixel
  bool wet = false;      // the wet-road film and glints ("_Wetness" above 0)
  bool reflect = false;  // the material mirrors its surroundings
  int fogMode = 0;       // 0 none, 1 linear, 2 exponential, 3 exponential squared

  static constexpr int kCount = 64;  // distinct combinations, for a table indexed by index()
  int index() const;
  std::string Defines() const;  // the #define lines that select these parts
};

}  // namespace engine
