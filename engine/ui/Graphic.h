#pragma once
#include "engine/core/Component.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/Color.h"

namespace engine {

class OverlayBatch;
class RectTransform;

// Something a canvas draws in its element's rectangle.
class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic&) = default;

  Color color = colors::white;
  bool raycastTarget = true;  // pointer presses on it reach the selectable it belongs to

  // Multiplied into `color` when drawn; selectables show their state through it.
  void SetTint(const Color& tint) { tint_ = tint; }
  const Color& tint() const { return tint_; }
  Color drawColor() const { return color * tint_; }

  // Adds this element's triangles; `pixelsPerUnit` is the canvas scale.
  virtual void Draw(OverlayBatch& batch, const RectTransform& rect, float pixelsPerUnit) = 0;

 private:
  RuntimeState<Color, colors::white> tint_;  // runtime: the selectable's state shown on it
};

}  // namespace engine
