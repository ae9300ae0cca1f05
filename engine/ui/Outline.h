#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

// A rectangular border `thickness` canvas units wide along the inside of its rectangle; the
// inside stays uncovered. Stretched a little past a button, it rings it without hiding it.
class Outline : public Graphic {
 public:
  Outline() = default;
  explicit Outline(const Color& c) { color = c; }
  Outline(const Outline& other) = default;

  float thickness = 4.0f;

  void Draw(OverlayBatch& batch, const RectTransform& rect, float pixelsPerUnit) override;
};

}  // namespace engine
