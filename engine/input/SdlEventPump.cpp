/*
 * Translates SDL's event queue into the engine's input events. Pump drains the queue through
 * Handle, which sends window-level events to HandleWindowEvent and passes the rest to a handler
 * for their device. Key, mouse and finger handlers queue their result straight away. Gamepad
 * handlers first store the change in gamepads_, and PublishGamepadState then merges the open pads
 * into one pair of axes and one set of buttons. Code that changes held buttons must take
 * HeldButtons() beforehand, because presses and releases are found by comparing the sets before
 * and after.
 */
#include "engine/input/SdlEventPump.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;

// Sint16 reaches one step further down than up: -32768 / 32767 is about -1.00003, which the clamp
// brings back to -1.
float StickValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Handle asks this first, so an event type listed here never reaches the device switch, and one
// handled in HandleWindowEvent must be listed here to get there.
bool IsWindowLevelEvent(Uint32 type) {
  switch (type) {
    case SDL_QUIT:
    case SDL_WINDOWEVENT:
    case SDL_APP_TERMINATING:
    case SDL_APP_LOWMEMORY:
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      return true;
    default:
      return false;
  }
}

// Picks by magnitude but keeps the sign: -0.8 against 0.5 gives -0.8. On a tie the first argument
// stays.
float StrongestOf(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

SdlEventPump::SdlEventPump(Input& input, const std::filesystem::path& dataDir) : input_(input) {
  gamepads_.reserve(8);
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    Log::Warning(std::string("input: SDL could not start game controllers and sensors: ") + SDL_GetError());
    // Without controllers and sensors the pump can still deliver keys, mouse and touches.
    // subsystems_ records what did start, so the destructor quits just that, or nothing if this
    // fails too.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) subsystems_ = SDL_INIT_EVENTS;
    return;
  }
  subsystems_ = kSubsystems;
  // Mappings are loaded before the first pump, so they are in place when AddGamepad opens a
  // controller.
  LoadMappings(dataDir);
  OpenAccelerometer();
  // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED on the first pump.
}

SdlEventPump::~SdlEventPump() {
  // Devices are closed while their subsystems still run; quitting first would leave these handles
  // dangling.
  for (Gamepad& pad : gamepads_) SDL_GameControllerClose(pad.controller);
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

void SdlEventPump::LoadMappings(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) return;
  const std::filesystem::path file = dataDir / "gamecontrollerdb.txt";
  std::error_code ec;
  // The error_code overload keeps a file system error from throwing; a missing file is passed over
  // without a log line.
  if (!std::filesystem::exists(file, ec)) return;
  const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
  if (added < 0) {
    Log::Warning("input: could not read gamepad mappings " + file.string() + ": " + SDL_GetError());
  } else {
    Log::Info("input: " + std::to_string(added) + " gamepad mappings from " + file.string());
  }
}

void SdlEventPump::OpenAccelerometer() {
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    // Takes the first accelerometer that opens and tries the next if one fails. With none,
    // accelerometer_ stays null and sensor updates are dropped.
    accelerometer_ = SDL_SensorOpen(i);
    if (accelerometer_) return;
  }
}

void SdlEventPump::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

void SdlEventPump::Handle(const SDL_Event& e) {
  if (IsWindowLevelEvent(e.type)) {
    HandleWindowEvent(e);
    return;
  }
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(e.key); break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleMouse(e); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(e.tfinger); break;
    // SDL gives `which` two meanings: a device index when a controller is added, but an instance
    // id on removal and in axis and button events.
    case SDL_CONTROLLERDEVICEADDED: AddGamepad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: RemoveGamepad(e.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION: HandleGamepadAxis(e.caxis); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: HandleGamepadButton(e.cbutton); break;
    case SDL_SENSORUPDATE:
      if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
        // SDL reports the reaction to gravity in m/s²; the game reads gravity itself in g.
        const Vec3 reading{e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]};
        // A reading of (0, 9.80665, 0) becomes a tilt of (0, -1, 0).
        input_.QueueFromDevice(InputEvent::Tilt(-reading / SDL_STANDARD_GRAVITY));
      }
      break;
    default: break;
  }
}

void SdlEventPump::HandleWindowEvent(const SDL_Event& e) {
  // Listeners get the raw event before the Engine check, so they are served even while no Engine
  // exists.
  input_.windowEvent.Invoke(e);
  if (!Engine::Exists()) return;
  Engine& engine = Engine::Get();
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: engine.RequestQuit(); break;
    // Pausing starts before the app enters the background and ends after it is in front again, so
    // both transitions are spent paused.
    case SDL_APP_WILLENTERBACKGROUND: engine.NotifyPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: engine.NotifyPause(false); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input_.QueueFromDevice(InputEvent::Focus(true));
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released while another window has focus never reach us; let go of them now.
        input_.QueueFromDevice(InputEvent::ReleaseAll());
        input_.QueueFromDevice(InputEvent::Focus(false));
      }
      break;
    default: break;
  }
}

void SdlEventPump::HandleKey(const SDL_KeyboardEvent& key) {
  // A held key makes SDL repeat its key-down; dropping repeats leaves one KeyDown for each press.
  if (key.repeat) return;
  // The cast needs Key's values to equal SDL scancodes, which name physical key positions, not the
  // letters of the current layout.
  const Key k = static_cast<Key>(key.keysym.scancode);
  input_.QueueFromDevice(key.type == SDL_KEYDOWN ? InputEvent::KeyDown(k) : InputEvent::KeyUp(k));
}

void SdlEventPump::HandleMouse(const SDL_Event& e) {
  // Touches are read as touches; SDL's mouse copies of them would count twice.
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    input_.QueueFromDevice(InputEvent::MouseMove(ToPixels(e.motion.windowID, static_cast<float>(e.motion.x),
                                                static_cast<float>(e.motion.y), false)));
    return;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID) return;
  int button = -1;
  if (e.button.button == SDL_BUTTON_LEFT) button = 0;
  if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
  if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
  // Buttons other than left, right and middle are ignored.
  if (button < 0) return;
  const Vec2 position = ToPixels(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y), false);
  input_.QueueFromDevice(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(position, button)
                                             : InputEvent::MouseUp(position, button));
}

void SdlEventPump::HandleFinger(const SDL_TouchFingerEvent& finger) {
  const int id = static_cast<int>(finger.fingerId);
  const Vec2 position = ToPixels(finger.windowID, finger.x, finger.y, true);
  if (finger.type == SDL_FINGERDOWN) input_.QueueFromDevice(InputEvent::TouchBegin(id, position));
  if (finger.type == SDL_FINGERMOTION) input_.QueueFromDevice(InputEvent::TouchMove(id, position));
  if (finger.type == SDL_FINGERUP) input_.QueueFromDevice(InputEvent::TouchEnd(id, position));
}

// Scales by the drawable size, which exceeds the window size on high-density displays, and flips
// y. In an 800x600 window with a 1600x1200 drawable, a mouse at (200, 150) gives u = v = 0.25 and
// so (400, 900). Fingers arrive already as fractions, so `normalised` skips the division.
Vec2 SdlEventPump::ToPixels(Uint32 windowId, float x, float y, bool normalised) const {
  SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
  // Events without a usable window id fall back to the window under the mouse, then to the one
  // with keyboard focus.
  if (!window) window = SDL_GetMouseFocus();
  if (!window) window = SDL_GetKeyboardFocus();
  int w = 1, h = 1, dw = 1, dh = 1;
  if (window) {
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
  }
  if (w <= 0 || h <= 0) return {x, y};
  const float u = normalised ? x : x / static_cast<float>(w);
  const float v = normalised ? y : y / static_cast<float>(h);
  return {u * static_cast<float>(dw), (1.0f - v) * static_cast<float>(dh)};
}

void SdlEventPump::AddGamepad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("input: could not open a gamepad: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (FindGamepad(id)) {
    // SDL counts opens of the same controller, so this close gives back the extra reference and
    // the stored pad stays open.
    SDL_GameControllerClose(controller);  // already open; SDL reports startup devices twice
    return;
  }
  Gamepad pad;
  pad.controller = controller;
  pad.id = id;
  gamepads_.push_back(pad);
  const char* name = SDL_GameControllerName(controller);
  Log::Info(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
}

void SdlEventPump::RemoveGamepad(SDL_JoystickID id) {
  // Taken before the erase: buttons held on the departing pad must be in the old set, or
  // PublishGamepadState would send no ButtonUp for them.
  const auto wasHeld = HeldButtons();
  const auto it = std::find_if(gamepads_.begin(), gamepads_.end(), [id](const Gamepad& p) { return p.id == id; });
  if (it == gamepads_.end()) return;
  SDL_GameControllerClose(it->controller);
  gamepads_.erase(it);
  PublishGamepadState(wasHeld);
}

// The pointer leads into gamepads_, so adding or removing a pad can invalidate it; use it at once
// and don't store it.
SdlEventPump::Gamepad* SdlEventPump::FindGamepad(SDL_JoystickID id) {
  for (Gamepad& pad : gamepads_) {
    if (pad.id == id) return &pad;
  }
  return nullptr;
}

void SdlEventPump::HandleGamepadAxis(const SDL_ControllerAxisEvent& axis) {
  Gamepad* pad = FindGamepad(axis.which);
  if (!pad) return;
  // SDL's stick y grows downwards; the game's Vertical is up-positive.
  if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stick.x = StickValue(axis.value);
  else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stick.y = -StickValue(axis.value);
  else return;
  // A stick move leaves the buttons alone, so passing the current set means that axis values alone
  // are queued.
  PublishGamepadState(HeldButtons());
}

void SdlEventPump::HandleGamepadButton(const SDL_ControllerButtonEvent& button) {
  Gamepad* pad = FindGamepad(button.which);
  if (!pad) return;
  const bool down = button.state == SDL_PRESSED;
  const auto wasHeld = HeldButtons();
  const float d = down ? 1.0f : 0.0f;
  switch (button.button) {
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: pad->held.set(static_cast<size_t>(Button::Cancel), down); break;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START: pad->held.set(static_cast<size_t>(Button::Submit), down); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad->dpad.x = d; break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad->dpad.x = -d; break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: pad->dpad.y = d; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad->dpad.y = -d; break;
    default: return;
  }
  PublishGamepadState(wasHeld);
}

std::bitset<kButtonCount> SdlEventPump::HeldButtons() const {
  std::bitset<kButtonCount> held;
  for (const Gamepad& pad : gamepads_) held |= pad.held;
  return held;
}

// Both axes are queued on each call, changed or not, taking the strongest stick or d-pad value
// among the pads. With no pads left they are 0, which recentres the game's axes after an unplug.
void SdlEventPump::PublishGamepadState(std::bitset<kButtonCount> wasHeld) {
  Vec2 axes{0.0f};
  for (const Gamepad& pad : gamepads_) {
    axes.x = StrongestOf(axes.x, StrongestOf(pad.stick.x, pad.dpad.x));
    axes.y = StrongestOf(axes.y, StrongestOf(pad.stick.y, pad.dpad.y));
  }
  input_.QueueFromDevice(InputEvent::AxisValue(Axis::Horizontal, axes.x, AxisSource::Gamepad));
  input_.QueueFromDevice(InputEvent::AxisValue(Axis::Vertical, axes.y, AxisSource::Gamepad));
  const auto held = HeldButtons();
  for (size_t i = 0; i < kButtonCount; ++i) {
    // Compares the merged sets, not single pads: if two pads hold Submit and one lets go, the bit
    // stays set and no ButtonUp is sent until the other releases it too.
    if (held[i] == wasHeld[i]) continue;
    const auto button = static_cast<Button>(i);
    input_.QueueFromDevice(held[i] ? InputEvent::ButtonDown(button) : InputEvent::ButtonUp(button));
  }
}

}  // namespace engine
