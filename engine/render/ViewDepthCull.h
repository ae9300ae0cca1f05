#pragma once
#include "engine/core/Math.h"

namespace engine {

// The world shaders' vertex bend: x and y move by curvature times the square of the distance
// ahead of the camera (along world z) past `start`.
struct VertexBend {
  float curveX = 0.0f;
  float curveY = 0.0f;
  float start = 0.0f;
};

// A mesh's bounds in the world: a box of `halfSize` about `centre`, turned and scaled by `linear`.
struct WorldBox {
  glm::mat3 linear{1.0f};
  Vec3 centre{0.0f};
  Vec3 halfSize{0.0f};
};

// True when all of `box`, bent as the shaders bend it, lies behind a camera at `eye` looking
// along `forward` or farther than `farClip` along that view. Long meshes such as road
// segments have loose bounding spheres; this catches the ones a view cannot show.
bool OutsideViewDepth(const WorldBox& box, const Vec3& eye, const Vec3& forward, float farClip, const VertexBend& bend);

}  // namespace engine
