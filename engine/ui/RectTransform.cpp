/*
 * Computes a UI element's rectangle from its anchors and its parent's rectangle, then maps it to
 * the screen. Layout stores the results for later readers and returns the mapping its children
 * need, so parents must be laid out before children.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace engine {

void RectTransform::Place(const Vec2& anchor, const Vec2& position, const Vec2& size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  anchoredPosition = Vec2(0.0f);
  sizeDelta = Vec2(-2.0f * inset);
}

Rect RectTransform::RectIn(const Rect& parent) const {
  const Vec2 anchorLo = parent.min + anchorMin * parent.size;
  const Vec2 anchorHi = parent.min + anchorMax * parent.size;
  const Vec2 size = (anchorHi - anchorLo) + sizeDelta;
  const Vec2 pivotPoint = glm::mix(anchorLo, anchorHi, pivot) + anchoredPosition;
  // For a parent 800 wide from 0, stretched with inset 10 and pivot 0.5, size is 780, the pivot
  // point 400 and min 10.
  return {pivotPoint - pivot * size, size};
}

const UiTransform& RectTransform::Layout(const Rect& parent, const UiTransform& parentToScreen, uint64_t stamp) {
  rect_ = RectIn(parent);
  const Vec2 pivotPoint = rect_.min + pivot * rect_.size;
  const Vec2 scale(transform().localScale());
  // Scale about the pivot: p -> pivot + scale * (p - pivot), then the parent's mapping.
  toScreen_.scale = parentToScreen.scale * scale;
  // This offset keeps the pivot still: with pivot 50 and scale 2 it is -50 before the parent's
  // mapping, and 50 maps to 50.
  toScreen_.offset = parentToScreen.Apply(pivotPoint - scale * pivotPoint);
  screenRect_ = toScreen_.Apply(rect_);
  layoutStamp_ = stamp;
  return toScreen_;
}

}  // namespace engine
