#pragma once
#include <string>

namespace engine {

// Application-wide settings of the vehicle controller, read by the game's menus and buttons.
// The controller itself reads no device: they only record which scheme the player chose.
struct VehicleSettings {
  enum class ControllerType { Keyboard, Mobile };
  enum class MobileController { Keypad = 0, Tilt = 1 };  // on-screen keypad or tilting

  ControllerType controllerType = ControllerType::Keyboard;
  MobileController mobileController = MobileController::Keypad;
  std::string changeCameraKey = "c";  // key name the camera rig watches to switch views
};

}  // namespace engine
