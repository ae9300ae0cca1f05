/*
 * Feeds queued touches, keys and stick values to the input manager and checks the steering,
 * vehicle inputs and cancel signal it derives from them. The fixture registers the input system
 * before the first frame and creates one manager. Events count from the next engine frame, so each
 * test queues them, runs a frame and then reads the manager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/vehicle/VehicleInputs.h"
#include "game/core/GamepadManager.h"

namespace {

using engine::Axis;
using engine::AxisSource;
using engine::InputEvent;
using engine::Key;
using engine::Vec2;

class GamepadManagerTest : public ::testing::Test {
 protected:
  GamepadManagerTest() {
    engine.AddSystem(input);
    engine.scenes().Register("empty", [](engine::Scene&) {});
    engine.scenes().LoadSceneNow("empty");
    manager = engine::CreateObject("GamepadManager")->AddComponent<GamepadManager>();
    engine.Frame();
  }
  // Shuts the engine down before the members are destroyed, while the window and the input system
  // still exist.
  ~GamepadManagerTest() override { engine.Shutdown(); }

  // Reads the steering after exactly one frame, by which time the queued events have been applied.
  float SteerAfter(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) input.Queue(e);
    engine.Frame();
    return manager->Steer();
  }

  engine::Window window{engine::WindowConfig{}};  // headless 1280 x 720: the middle is x = 640
  engine::Input input;
  engine::Engine engine;
  GamepadManager* manager = nullptr;
};

TEST_F(GamepadManagerTest, SteeringIsDigitalAndOpposingIntentsCancel) {
  const auto stick = [](float v) { return InputEvent::AxisValue(Axis::Horizontal, v, AxisSource::Gamepad); };
  struct Case {
    const char* name;
    std::vector<InputEvent> events;
    float expected;
  };
  // The middle of the screen is x = 640, so 100 steers left, 1000 right and 640 itself neither
  // way. Two fingers cancel even when both are on the left half, as at 100 and 120. The stick
  // counts only beyond 0.3, and then as a full 1 or -1: 0.31 against the left arrow gives 1 - 1 =
  // 0.
  const std::vector<Case> cases = {
      {"nothing held", {}, 0.0f},
      {"one finger on the left half", {InputEvent::TouchBegin(1, Vec2(100, 300))}, -1.0f},
      {"one finger on the right half", {InputEvent::TouchBegin(1, Vec2(1000, 300))}, 1.0f},
      {"a finger exactly on the middle", {InputEvent::TouchBegin(1, Vec2(640, 300))}, 0.0f},
      {"a second finger anywhere",
       {InputEvent::TouchBegin(1, Vec2(100, 300)), InputEvent::TouchBegin(2, Vec2(120, 300))}, 0.0f},
      {"right arrow", {InputEvent::KeyDown(Key::RightArrow)}, 1.0f},
      {"A", {InputEvent::KeyDown(Key::A)}, -1.0f},
      {"a key on each side", {InputEvent::KeyDown(Key::A), InputEvent::KeyDown(Key::D)}, 0.0f},
      {"left arrow against the stick pushed right", {InputEvent::KeyDown(Key::LeftArrow), stick(1.0f)}, 0.0f},
      {"left arrow against the stick just past the dead zone", {InputEvent::KeyDown(Key::LeftArrow), stick(0.31f)}, 0.0f},
      {"D against the stick pushed half left", {InputEvent::KeyDown(Key::D), stick(-0.5f)}, 0.0f},
      {"stick at 0.3 is inside the dead zone", {stick(0.3f)}, 0.0f},
      {"stick at 0.31 is full lock", {stick(0.31f)}, 1.0f},
      {"stick at -0.31 is full lock left", {stick(-0.31f)}, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SteerAfter(c.events), c.expected);
    // Releases what the case held and centres the stick, then runs a frame, so the next case
    // starts from nothing.
    input.Queue(InputEvent::ReleaseAll());
    input.Queue(stick(0.0f));
    engine.Frame();
  }
}

TEST_F(GamepadManagerTest, TheCarAlwaysDrivesFlatOutAndNeverBrakes) {
  engine::VehicleInputs record;
  // Values other than the defaults, so that an overwrite of either field would be noticed.
  record.clutchInput = 0.5f;
  record.gearInput = 3;
  // S is held to show that it does not brake, while D still steers fully right.
  input.Queue(InputEvent::KeyDown(Key::S));
  input.Queue(InputEvent::KeyDown(Key::D));
  engine.Frame();
  manager->FillVehicleInputs(record);
  EXPECT_EQ(record.throttleInput, 1.0f);
  EXPECT_EQ(record.brakeInput, 0.0f);
  EXPECT_EQ(record.steerInput, 1.0f);
  EXPECT_EQ(record.handbrakeInput, 0.0f);
  EXPECT_EQ(record.boostInput, 0.0f);
  EXPECT_EQ(record.clutchInput, 0.5f);  // not the game's to write
  EXPECT_EQ(record.gearInput, 3);
}

TEST_F(GamepadManagerTest, ASecondManagerDestroysItself) {
  auto* second = engine::CreateObject("GamepadManager")->AddComponent<GamepadManager>();
  engine::Ref<GamepadManager> secondRef(second);
  engine.Frame();
  EXPECT_EQ(GamepadManager::Instance, manager);
  EXPECT_FALSE(secondRef);
}

TEST_F(GamepadManagerTest, CancelIsOnlyTheFrameTheKeyWentDown) {
  input.Queue(InputEvent::KeyDown(Key::Escape));
  engine.Frame();
  EXPECT_TRUE(manager->CancelWasPressed());
  // No key-up was queued, so Escape is still held here; the signal must end with the frame of the
  // press, not with the release.
  engine.Frame();
  EXPECT_FALSE(manager->CancelWasPressed());
}

}  // namespace
