/*
 * Draws a border as four strips that do not overlap, so a translucent colour is blended only once
 * at the corners.
 */
#include "engine/ui/Outline.h"

#include <algorithm>

#include "engine/render/OverlayBatch.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Outline::Draw(OverlayBatch& batch, const RectTransform& rect, float pixelsPerUnit) {
  const Color c = drawColor();
  if (c.a <= 0.0f) return;
  const Rect& r = rect.screenRect();
  const Vec2 min = r.min, max = r.max();
  // Capped at half the shorter side: 8 pixels asked of a 10-pixel-high rectangle become 5, so
  // opposite strips meet without crossing.
  const float t = std::min({thickness * pixelsPerUnit, 0.5f * (max.x - min.x), 0.5f * (max.y - min.y)});
  if (t <= 0.0f) return;
  // Top and bottom span the corners; the sides fill between them.
  batch.AddRect({min.x, max.y - t}, max, c);
  batch.AddRect(min, {max.x, min.y + t}, c);
  batch.AddRect({min.x, min.y + t}, {min.x + t, max.y - t}, c);
  batch.AddRect({max.x - t, min.y + t}, {max.x, max.y - t}, c);
}

}  // namespace engine
