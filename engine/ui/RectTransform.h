#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RuntimeState.h"
#include "engine/ui/Rect.h"

namespace engine {

// Maps a rectangle to the screen: a scale and an offset (screen = offset + scale * local).
struct UiTransform {
  Vec2 scale{1.0f};
  Vec2 offset{0.0f};
  Vec2 Apply(const Vec2& p) const { return offset + scale * p; }
  Rect Apply(const Rect& r) const { return {Apply(r.min), r.size * scale}; }
};

// Placement of a UI element inside its parent's rectangle, in canvas units with y up.
// The anchors mark fractions of the parent (min = max pins a point, min != max stretches);
// the pivot is the point of this rectangle that sits at the anchor plus anchoredPosition;
// sizeDelta adds to the anchored span. The object's local scale scales the element and its
// children about the pivot.
class RectTransform : public Component {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};

  // Convenience: a fixed-size element pinned at `anchor` of its parent.
  void Place(const Vec2& anchor, const Vec2& position, const Vec2& size);
  // Convenience: stretched over its parent with `inset` canvas units kept free on each side.
  void Stretch(float inset = 0.0f);

  // This rectangle inside a parent rectangle, both in the parent's frame.
  Rect RectIn(const Rect& parent) const;

  // Results of the canvas's last layout.
  const Rect& rect() const { return rect_; }              // in the parent's frame, unscaled
  const Rect& screenRect() const { return screenRect_; }  // screen pixels, bottom-left origin
  const UiTransform& toScreen() const { return toScreen_; }
  uint64_t layoutStamp() const { return layoutStamp_; }

  // Canvas use: lays this element out in `parent` and returns the transform for children.
  const UiTransform& Layout(const Rect& parent, const UiTransform& parentToScreen, uint64_t stamp);

 private:
  // Runtime: the last layout.
  RuntimeState<Rect> rect_;
  RuntimeState<Rect> screenRect_;
  RuntimeState<UiTransform> toScreen_;
  RuntimeState<uint64_t> layoutStamp_;
};

}  // namespace engine
