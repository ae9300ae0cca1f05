#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

enum class FillMethod : uint8_t {
  None,        // the whole rectangle
  Horizontal,  // a strip from the left edge (or the right, with fillOrigin 1)
  Vertical,    // a strip from the bottom edge (or the top, with fillOrigin 1)
  Radial360,   // a pie slice from twelve o'clock, clockwise (counter-clockwise with fillOrigin 1)
};

// A coloured (optionally textured) rectangle, partly drawn by fillAmount.
class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(const Color& c) { color = c; }
  Image(const Image& other) = default;

  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;  // clamped to [0, 1] when drawn
  int fillOrigin = 0;
  std::shared_ptr<Texture> texture;

  void Draw(OverlayBatch& batch, const RectTransform& rect, float pixelsPerUnit) override;

 private:
  void DrawRadial(OverlayBatch& batch, const Vec2& min, const Vec2& max, float fill);
};

}  // namespace engine
