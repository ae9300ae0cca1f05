/*
 * Turns an image's screen rectangle into overlay triangles, cut down to the clamped fill fraction.
 * Draw covers whole rectangles and straight strips with one quad, trimming positions and texture
 * coordinates by the same fraction so that the picture is cropped, not squeezed. A partial radial
 * fill goes to DrawRadial, which builds a fan around the centre. Both work from the rectangle
 * stored by the last layout, so layout has to come first.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/OverlayBatch.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr int kRadialSteps = 64;
}

void Image::Draw(OverlayBatch& batch, const RectTransform& rect, float) {
  const Rect& r = rect.screenRect();
  Vec2 min = r.min, max = r.max();
  Vec2 uvMin(0.0f), uvMax(1.0f);
  const float fill = fillMethod == FillMethod::None ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  if (fillMethod == FillMethod::Radial360 && fill < 1.0f) {
    DrawRadial(batch, min, max, fill);
    return;
  }
  const int axis = fillMethod == FillMethod::Vertical ? 1 : 0;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    const float span = (max[axis] - min[axis]) * fill;
    if (fillOrigin == 0) {
      max[axis] = min[axis] + span;
      uvMax[axis] = fill;
    } else {
      // With x from 0 to 200 and fill 0.25, span is 50: the strip covers 150 to 200 and samples u
      // from 0.75 to 1.
      min[axis] = max[axis] - span;
      uvMin[axis] = 1.0f - fill;
    }
  }
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  const Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  batch.AddQuad(corners, uvs, drawColor(), texture.get());
}

void Image::DrawRadial(OverlayBatch& batch, const Vec2& min, const Vec2& max, float fill) {
  const Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  const Color c = drawColor();
  const float direction = fillOrigin == 0 ? -1.0f : 1.0f;  // clockwise by default
  // Points on the rectangle's edge, found along rays from the centre.
  auto edge = [&](float angle) {
    const Vec2 d(std::cos(angle), std::sin(angle));
    const float tx = std::abs(d.x) > 1e-6f ? 1.0f / std::abs(d.x) : 1e6f;
    const float ty = std::abs(d.y) > 1e-6f ? 1.0f / std::abs(d.y) : 1e6f;
    // The nearer side stops the ray: at 45 degrees both distances are about 1.414, which gives the
    // corner (1, 1).
    const Vec2 unit = d * std::min(tx, ty);  // on the square [-1, 1]^2
    return OverlayVertex{centre + unit * half, unit * 0.5f + 0.5f, c};
  };
  const OverlayVertex middle{centre, Vec2(0.5f), c};
  const float start = glm::half_pi<float>();
  const float sweep = glm::two_pi<float>() * fill;
  // Segments shrink with the slice, so a quarter fill takes 16; the lower bound keeps the division
  // below valid.
  const int steps = std::max(1, static_cast<int>(std::ceil(kRadialSteps * fill)));
  OverlayVertex previous = edge(start);
  for (int i = 1; i <= steps; ++i) {
    const OverlayVertex next = edge(start + direction * sweep * static_cast<float>(i) / static_cast<float>(steps));
    batch.AddTriangle(middle, previous, next, texture.get());
    previous = next;
  }
}

}  // namespace engine
