#include "engine/ui/UiInputReader.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Window.h"

namespace engine {

namespace {
constexpr float kAxisPress = 0.5f;
}

int UiInputReader::AxisStep(float value, float& previous) const {
  const bool wasPressed = std::fabs(previous) >= kAxisPress;
  previous = value;
  if (wasPressed || std::fabs(value) < kAxisPress) return 0;
  return value > 0.0f ? 1 : -1;
}

UiInput UiInputReader::Read(const Input& input, const Window* window) {
  const InputState& state = input.state();
  UiInput ui;
  auto toScreen = [window](const Vec2& drawable) { return window ? window->DrawableToScreen(drawable) : drawable; };
  if (state.touchCount() > 0) {
    const Touch touch = state.touch(0);
    ui.hasPointer = true;
    ui.pointerPosition = toScreen(touch.position);
    ui.pointerDown = touch.phase == TouchPhase::Began;
    ui.pointerUp = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // A mouse click whose press and release came in one frame (a touchpad tap) is a whole
    // click now; the next frame has no pointer left to release.
    if (touch.phase == TouchPhase::Began && state.mouseDown(0) && state.mouseUp(0)) ui.pointerUp = true;
    ui.pointerHeld = !ui.pointerUp;
  } else {
    ui.hasPointer = true;
    ui.pointerPosition = toScreen(state.mousePosition());
  }
  // The axes already include the arrow keys, so keys and gamepad share one edge detector.
  ui.moveX = AxisStep(state.axis(Axis::Horizontal), previousX_);
  ui.moveY = AxisStep(state.axis(Axis::Vertical), previousY_);
  ui.submit = state.buttonDown(Button::Submit) || state.wentDown(Key::KeypadEnter);
  return ui;
}

}  // namespace engine
