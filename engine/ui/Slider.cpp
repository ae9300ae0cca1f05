/*
 * Keeps a number within a range and moves the fill and handle to match. Keys and dragging go
 * through SetValue, which raises the event, while Awake uses the silent path; both constrain the
 * value and end in UpdateVisuals, which edits anchors only, so the parts move on screen at the
 * next layout.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Awake() {
  Selectable::Awake();
  SetValueWithoutNotify(value_);
}

float Slider::Constrain(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // Non-finite input becomes the lower bound, since clamp would let NaN through. The bounds are
  // sorted first because clamp needs them in order.
  v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  // A reversed range works too: from 10 to 0, value 8 gives -2 / -10 = 0.2. An empty range reads
  // as 0 and avoids dividing by zero.
  return std::abs(span) < 1e-9f ? 0.0f : std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void Slider::SetValue(float v) {
  const float constrained = Constrain(v);
  // Compared after constraining, so pushing past an end raises no event.
  if (constrained == value_) return;
  SetValueWithoutNotify(constrained);
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Constrain(v);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = Vec2(0.0f, fill->anchorMin.y);
    fill->anchorMax = Vec2(t, fill->anchorMax.y);
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin.x = handle->anchorMax.x = t;
  }
}

bool Slider::OnMove(int x, int) {
  if (x == 0) return false;
  const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  SetValue(value_ + static_cast<float>(x) * step);
  return true;
}

void Slider::OnPointerDrag(const Vec2& screenPosition) {
  // The fill's parent is the track; without one the slider's own rectangle is.
  const RectTransform* track = rectTransform();
  if (const RectTransform* fill = fillRect.get()) {
    if (Transform* parent = fill->transform().parent()) {
      if (auto* parentRect = parent->gameObject().GetComponent<RectTransform>()) track = parentRect;
    }
  }
  if (!track || track->screenRect().size.x <= 0.0f) return;
  const Rect& r = track->screenRect();
  SetValue(minValue + (maxValue - minValue) * std::clamp((screenPosition.x - r.min.x) / r.size.x, 0.0f, 1.0f));
}

}  // namespace engine
