#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/InputTypes.h"
#include "engine/input/Key.h"

namespace engine {

// One change of input state. Devices, scripts and the autopilot all speak in these, so a
// scripted press goes through exactly the path a real one does.
struct InputEvent {
  enum class Type : uint8_t {
    KeyDown, KeyUp,
    MouseDown, MouseUp, MouseMove,
    TouchBegin, TouchMove, TouchEnd, TouchCancel,
    AxisValue,
    ButtonDown, ButtonUp,
    Tilt,
    ReleaseAll,  // focus lost: everything held goes up
    Focus,       // the window gained (value.x 1) or lost (0) the focus; the engine is told
  };

  Type type = Type::ReleaseAll;
  Key key = Key::None;
  int index = 0;      // mouse button, finger id, axis or button
  int source = 0;     // AxisSource of an AxisValue
  Vec3 value{0.0f};   // position in x, y; axis value in x; tilt in x, y, z

  static InputEvent KeyDown(Key k) { return {Type::KeyDown, k}; }
  static InputEvent KeyUp(Key k) { return {Type::KeyUp, k}; }
  static InputEvent MouseDown(Vec2 pos, int button = 0) { return {Type::MouseDown, Key::None, button, 0, {pos, 0.0f}}; }
  static InputEvent MouseUp(Vec2 pos, int button = 0) { return {Type::MouseUp, Key::None, button, 0, {pos, 0.0f}}; }
  static InputEvent MouseMove(Vec2 pos) { return {Type::MouseMove, Key::None, 0, 0, {pos, 0.0f}}; }
  static InputEvent TouchBegin(int id, Vec2 pos) { return {Type::TouchBegin, Key::None, id, 0, {pos, 0.0f}}; }
  static InputEvent TouchMove(int id, Vec2 pos) { return {Type::TouchMove, Key::None, id, 0, {pos, 0.0f}}; }
  static InputEvent TouchEnd(int id, Vec2 pos) { return {Type::TouchEnd, Key::None, id, 0, {pos, 0.0f}}; }
  static InputEvent TouchCancel(int id) { return {Type::TouchCancel, Key::None, id}; }
  static InputEvent AxisValue(Axis axis, float v, AxisSource from) {
    return {Type::AxisValue, Key::None, static_cast<int>(axis), static_cast<int>(from), {v, 0.0f, 0.0f}};
  }
  static InputEvent ButtonDown(Button b) { return {Type::ButtonDown, Key::None, static_cast<int>(b)}; }
  static InputEvent ButtonUp(Button b) { return {Type::ButtonUp, Key::None, static_cast<int>(b)}; }
  static InputEvent Tilt(Vec3 g) { return {Type::Tilt, Key::None, 0, 0, g}; }
  static InputEvent ReleaseAll() { return {Type::ReleaseAll}; }
  static InputEvent Focus(bool hasFocus) { return {Type::Focus, Key::None, 0, 0, {hasFocus ? 1.0f : 0.0f, 0.0f, 0.0f}}; }
  bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
