/*
 * Merges keyboard, stick and touch into steering intents and hands them to the vehicle controller.
 * Awake installs a polling hook; through it the controller reaches FillVehicleInputs, which takes
 * its steering from Steer, and Steer weighs GameplayRight against GameplayLeft. The queries read
 * live input on each call and keep nothing between frames, so the state shared here is the
 * instance pointer and the dead zone.
 */
#include "game/core/GamepadManager.h"

#include <cmath>

#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/utils/SingleInstance.h"

using engine::Input;
using engine::Key;

GamepadManager* GamepadManager::Instance = nullptr;

void GamepadManager::Awake() {
  if (!ClaimSingleInstance(Instance, *this)) return;
  // The controller asks every frame; without a manager it falls back to its own inputs.
  engine::VehicleController::Hooks().pollInput = [](engine::VehicleInputs& shared) {
    // Instance is looked up at every poll instead of being captured, so the hook can outlive a
    // manager: while Instance is null it returns false and leaves the record untouched.
    if (!Instance) return false;
    Instance->FillVehicleInputs(shared);
    return true;
  };
}

void GamepadManager::OnDestroy() { ReleaseSingleInstance(Instance, *this); }

int GamepadManager::HalfScreenWidth() {
  // Without a window the middle is 0, so a single touch at a positive x counts as right.
  const engine::Window* window = engine::Window::Current();
  return window ? window->width() / 2 : 0;
}

// The steering intents ask for the keys on their own, so they read the stick without them: a
// key merged into the axis would mask a stick pushed the other way, which must cancel out.
float GamepadManager::StickHorizontal() const { return Input::GetAnalogAxisRaw(engine::Axis::Horizontal); }

// Both halves compare strictly: on a 1280 pixel wide window a touch at x 640 is neither right nor
// left.
bool GamepadManager::ScreenRight() const {
  return Input::GetTouchCount() == 1 && Input::GetTouch(0).position.x > static_cast<float>(HalfScreenWidth());
}

bool GamepadManager::ScreenLeft() const {
  return Input::GetTouchCount() == 1 && Input::GetTouch(0).position.x < static_cast<float>(HalfScreenWidth());
}

bool GamepadManager::RightIsPressed() const { return Input::GetKey(Key::RightArrow) || Input::GetKey(Key::D); }
bool GamepadManager::LeftIsPressed() const { return Input::GetKey(Key::LeftArrow) || Input::GetKey(Key::A); }
bool GamepadManager::UpIsPressed() const { return Input::GetKey(Key::UpArrow) || Input::GetKey(Key::W); }
bool GamepadManager::DownIsPressed() const { return Input::GetKey(Key::S) || Input::GetKey(Key::DownArrow); }

bool GamepadManager::GameplayRight() const { return ScreenRight() || RightIsPressed() || StickHorizontal() > treshold; }
bool GamepadManager::GameplayLeft() const { return ScreenLeft() || LeftIsPressed() || StickHorizontal() < -treshold; }

bool GamepadManager::EditorRight() const {
  const bool mouseRight = Input::GetMouseButton(0) && Input::GetMousePosition().x > static_cast<float>(HalfScreenWidth());
  return mouseRight || RightIsPressed() || StickHorizontal() > treshold;
}

bool GamepadManager::EditorLeft() const {
  const bool mouseLeft = Input::GetMouseButton(0) && Input::GetMousePosition().x < static_cast<float>(HalfScreenWidth());
  return mouseLeft || LeftIsPressed() || StickHorizontal() < -treshold;
}

// Both sides are evaluated before one is chosen, so mixed devices cancel out: A held while the
// stick stands at 0.5, past the 0.3 dead zone, makes both true and gives 0.
float GamepadManager::Steer() const {
  const bool right = GameplayRight();
  const bool left = GameplayLeft();
  if (right && left) return 0.0f;
  if (right) return 1.0f;
  if (left) return -1.0f;
  return 0.0f;
}

// The axis value is not rescaled past the dead zone: with a treshold of 0.3 the result jumps from
// 0 to just above 0.3.
float GamepadManager::Horizontal() const {
  const float v = Input::GetAxisRaw(engine::Axis::Horizontal);
  return std::fabs(v) > treshold ? v : 0.0f;
}

float GamepadManager::Vertical() const {
  const float v = Input::GetAxisRaw(engine::Axis::Vertical);
  return std::fabs(v) > treshold ? v : 0.0f;
}

bool GamepadManager::CancelWasPressed() const {
  return Input::GetKeyDown(Key::Escape) || Input::GetButtonDown(engine::Button::Cancel);
}

void GamepadManager::FillVehicleInputs(engine::VehicleInputs& inputs) const {
  inputs.throttleInput = Throttle();
  inputs.brakeInput = Brake();
  inputs.steerInput = Steer();
  inputs.handbrakeInput = Handbrake();
  inputs.boostInput = Boost();
}
