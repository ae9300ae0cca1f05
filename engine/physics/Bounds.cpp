/*
 * Tests points and boxes against an axis-aligned box by comparing centre distances with half
 * sizes, axis by axis.
 */
#include "engine/physics/Bounds.h"

#include <cmath>

namespace engine {

bool Bounds::Contains(const Vec3& p) const {
  const Vec3 d = glm::abs(p - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vec3 d = glm::abs(other.center - center);
  // Extents 1 and 2 still touch with centres 3 apart.
  const Vec3 reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

}  // namespace engine
