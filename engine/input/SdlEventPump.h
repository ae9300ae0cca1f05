#pragma once
#include <bitset>
#include <SDL.h>

#include <filesystem>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace engine {

class Input;

// Reads SDL's event queue once per frame and turns it into input events for Input, window
// events for the window layer and focus, pause and quit notices for the Engine. Owns the open
// game controllers (plugged in at any time) and the accelerometer.
class SdlEventPump {
 public:
  SdlEventPump(Input& input, const std::filesystem::path& dataDir);
  ~SdlEventPump();
  SdlEventPump(const SdlEventPump&) = delete;
  SdlEventPump& operator=(const SdlEventPump&) = delete;

  void Pump();  // every pending SDL event, then returns

 private:
  struct Gamepad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    Vec2 stick{0.0f};
    Vec2 dpad{0.0f};
    std::bitset<kButtonCount> held;
  };
  std::bitset<kButtonCount> HeldButtons() const;

  void LoadMappings(const std::filesystem::path& dataDir);
  void OpenAccelerometer();
  void Handle(const SDL_Event& e);
  void HandleWindowEvent(const SDL_Event& e);
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleMouse(const SDL_Event& e);
  void HandleFinger(const SDL_TouchFingerEvent& finger);
  void AddGamepad(int deviceIndex);
  void RemoveGamepad(SDL_JoystickID id);
  Gamepad* FindGamepad(SDL_JoystickID id);
  void HandleGamepadAxis(const SDL_ControllerAxisEvent& axis);
  void HandleGamepadButton(const SDL_ControllerButtonEvent& button);
  void PublishGamepadState(std::bitset<kButtonCount> wasHeld);
  // Window coordinates (origin top left) to drawable pixels, origin bottom left.
  Vec2 ToPixels(Uint32 windowId, float x, float y, bool normalised) const;

  Input& input_;
  std::vector<Gamepad> gamepads_;
  SDL_Sensor* accelerometer_ = nullptr;
  Uint32 subsystems_ = 0;
};

}  // namespace engine
