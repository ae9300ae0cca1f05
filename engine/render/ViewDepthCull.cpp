#include "engine/render/ViewDepthCull.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool OutsideViewDepth(const WorldBox& box, const Vec3& eye, const Vec3& forward, float farClip, const VertexBend& bend) {
  const glm::mat3& m = box.linear;
  const Vec3 half = glm::abs(m[0]) * box.halfSize.x + glm::abs(m[1]) * box.halfSize.y + glm::abs(m[2]) * box.halfSize.z;
  const float depth = glm::dot(forward, box.centre - eye);
  const float extent = glm::dot(glm::abs(forward), half);
  // The bend grows with distance ahead, so the box's far end bounds how much it can shift depth.
  const float ahead = std::max(box.centre.z + half.z - eye.z - bend.start, 0.0f);
  const float slack = (std::abs(forward.x * bend.curveX) + std::abs(forward.y * bend.curveY)) * ahead * ahead;
  return depth + extent + slack < 0.0f || depth - extent - slack > farClip;
}

}  // namespace engine
