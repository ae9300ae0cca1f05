#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class Texture;

struct OverlayVertex {
  Vec2 position;  // screen pixels of the resolution, origin bottom-left
  Vec2 uv;
  Color color;
};

// Screen-space triangles drawn over the world in the order added, grouped into runs that
// share a texture (nullptr: plain colour). Cleared and refilled every frame; its vectors
// keep their capacity, so a steady frame allocates nothing.
class OverlayBatch {
 public:
  struct Run {
    const Texture* texture;
    uint32_t firstVertex;
    uint32_t vertexCount;
  };

  void Clear();
  // Shapes with no opacity at any corner are left out.
  void AddTriangle(const OverlayVertex& a, const OverlayVertex& b, const OverlayVertex& c, const Texture* texture);
  // Corners in order bottom-left, bottom-right, top-right, top-left.
  void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color& color, const Texture* texture);
  void AddRect(const Vec2& min, const Vec2& max, const Color& color);

  const std::vector<OverlayVertex>& vertices() const { return vertices_; }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  void Use(const Texture* texture);
  std::vector<OverlayVertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace engine
