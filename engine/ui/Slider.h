#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A left-to-right value bar. It stretches fillRect from the left of its parent to the
// value and puts handleRect (if any) at the value. While selected, left and right change
// the value by a tenth of the range (by 1 with wholeNumbers); the pointer drags it.
class Slider : public Selectable {
 public:
  Slider() = default;
  Slider(const Slider&) = default;

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  // Runtime: the parts and the listeners stay with the original; a copy sets its own.
  RuntimeState<Ref<RectTransform>> fillRect;
  RuntimeState<Ref<RectTransform>> handleRect;
  RuntimeState<Event<float>> onValueChanged;

  float value() const { return value_; }
  float normalizedValue() const;
  void SetValue(float value);  // clamped (and rounded); raises onValueChanged when it changes
  void SetValueWithoutNotify(float value);

  bool OnMove(int x, int y) override;
  void OnPointerDrag(const Vec2& screenPosition) override;
  void OnPointerClick() override {}
  void Awake() override;

 private:
  float Constrain(float value) const;
  void UpdateVisuals();
  float value_ = 0.0f;
};

}  // namespace engine
