#pragma once
#include "engine/core/Math.h"

namespace engine {

class OverlayBatch;

// Something that draws over the world each frame (the UI).
class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  // Adds this frame's screen-space triangles; screenSize is the resolution in pixels.
  virtual void BuildOverlay(OverlayBatch& batch, const Vec2& screenSize) = 0;
};

}  // namespace engine
