/*
 * Collects overlay triangles into one vertex list, with runs marking consecutive stretches that
 * use the same texture. Quads and rectangles all pass through AddTriangle, which drops invisible
 * ones before they can open a run.
 */
#include "engine/render/OverlayBatch.h"

namespace engine {

void OverlayBatch::Clear() {
  vertices_.clear();
  runs_.clear();
}

void OverlayBatch::Use(const Texture* texture) {
  // Only the last run is considered, because joining an earlier one would change the draw order:
  // textures A, B, A give three runs.
  if (runs_.empty() || runs_.back().texture != texture) {
    runs_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0});
  }
}

void OverlayBatch::AddTriangle(const OverlayVertex& a, const OverlayVertex& b, const OverlayVertex& c,
                               const Texture* texture) {
  // Fully transparent (a faded-out panel): blending it would change no pixel.
  if (a.color.a <= 0.0f && b.color.a <= 0.0f && c.color.a <= 0.0f) return;
  // Must come before the vertices are pushed, since a new run takes the current vertex count as
  // its start.
  Use(texture);
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  runs_.back().vertexCount += 3;
}

void OverlayBatch::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color& color, const Texture* texture) {
  const OverlayVertex v[4] = {{corners[0], uvs[0], color}, {corners[1], uvs[1], color},
                              {corners[2], uvs[2], color}, {corners[3], uvs[3], color}};
  AddTriangle(v[0], v[1], v[2], texture);
  AddTriangle(v[0], v[2], v[3], texture);
}

void OverlayBatch::AddRect(const Vec2& min, const Vec2& max, const Color& color) {
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  AddQuad(corners, uvs, color, nullptr);
}

}  // namespace engine
