#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};  // half the size on each axis

  Vec3 size() const { return extents * 2.0f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  bool Contains(const Vec3& p) const;        // inclusive of the faces
  bool Intersects(const Bounds& other) const;  // touching faces count
};

}  // namespace engine
