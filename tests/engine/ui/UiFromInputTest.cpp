/*
 * Feeds key, gamepad, touch and mouse events through Input and checks what the UI system makes of
 * them. Each call to Frame queues its events and runs one engine frame, so a press and its release
 * can be placed in the same frame or in different ones. Results are read from ui_.selected() and
 * from clicks, which grows with the name of each clicked button.
 */
#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// The UI driven by the input layer itself: Input is added before the UI system, as in the
// game, and fed through its queue exactly like device events.
class UiFromInput : public UiTest {
 protected:
  UiFromInput() {
    // The base fixture has already added ui_, so it is taken out and added again to come after
    // input_.
    engine_.RemoveSystem(ui_);
    engine_.AddSystem(input_);
    engine_.AddSystem(ui_);
    left = MakeButton("L", {-200, 0});
    right = MakeButton("R", {200, 0});
    engine_.Frame();
  }
  // input_ is destroyed before the base destructor calls Shutdown, so the engine must let go of it
  // here.
  ~UiFromInput() override { engine_.RemoveSystem(input_); }

  void Frame(std::initializer_list<InputEvent> events) {
    for (const InputEvent& e : events) input_.Queue(e);
    engine_.Frame();
  }

  Input input_;
  UiButton *left, *right;
};

TEST_F(UiFromInput, ArrowKeysStepOncePerPressAndEnterSubmits) {
  Frame({InputEvent::KeyDown(Key::RightArrow)});
  EXPECT_EQ(ui_.selected(), left) << "the first move picks the first button";
  Frame({});  // still held: no repeat
  Frame({InputEvent::KeyUp(Key::RightArrow)});
  EXPECT_EQ(ui_.selected(), left);
  Frame({InputEvent::KeyDown(Key::RightArrow)});
  EXPECT_EQ(ui_.selected(), right);
  Frame({InputEvent::KeyDown(Key::Return)});
  EXPECT_EQ(clicks, "R");
}

TEST_F(UiFromInput, GamepadStickMovesWhenItPassesHalfWay) {
  ui_.SetSelected(left);
  // 0.3 is short of the threshold and 0.9 beyond it. Jumping to -0.9 does not step, because the
  // stick has to be seen near the middle first; the later 0.0 gets a frame of its own for that.
  Frame({InputEvent::AxisValue(Axis::Horizontal, 0.3f, AxisSource::Gamepad)});
  EXPECT_EQ(ui_.selected(), left);
  Frame({InputEvent::AxisValue(Axis::Horizontal, 0.9f, AxisSource::Gamepad)});
  EXPECT_EQ(ui_.selected(), right);
  Frame({InputEvent::AxisValue(Axis::Horizontal, -0.9f, AxisSource::Gamepad)});
  EXPECT_EQ(ui_.selected(), right) << "no step without passing back through the middle";
  Frame({InputEvent::AxisValue(Axis::Horizontal, 0.0f, AxisSource::Gamepad)});
  Frame({InputEvent::AxisValue(Axis::Horizontal, -0.9f, AxisSource::Gamepad)});
  EXPECT_EQ(ui_.selected(), left);
}

TEST_F(UiFromInput, TouchTapClicksTheButtonUnderTheFinger) {
  const Vec2 onRight{640 + 200, 360};  // no window: input pixels are screen pixels
  Frame({InputEvent::TouchBegin(3, onRight)});
  Frame({InputEvent::TouchEnd(3, onRight)});
  EXPECT_EQ(clicks, "R");
  Frame({InputEvent::MouseDown({640 - 200, 360})});
  Frame({InputEvent::MouseUp({640 - 200, 360})});
  EXPECT_EQ(clicks, "RL") << "the mouse stands in for a finger";
  Frame({InputEvent::MouseDown({640 + 200, 360}), InputEvent::MouseUp({640 + 200, 360})});
  EXPECT_EQ(clicks, "RLR") << "a press and release within one frame, as a touchpad tap sends them";
}

}  // namespace
}  // namespace engine
