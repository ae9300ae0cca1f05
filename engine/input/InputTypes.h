#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Named axes the game reads raw (-1..1). Look a name up once with Input::FindAxis.
enum class Axis : uint8_t { Horizontal, Vertical, Unknown };
inline constexpr int kAxisCount = 2;

// Named buttons fed by keys and gamepads: Cancel (Escape, B, Back), Submit (Return, A, Start).
enum class Button : uint8_t { Cancel, Submit, Unknown };
inline constexpr int kButtonCount = 2;

// Where an axis value comes from; the axis reads the source with the largest magnitude.
enum class AxisSource : uint8_t { Gamepad, Script };
inline constexpr int kAxisSourceCount = 2;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are drawable pixels, origin bottom left, y up.
struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

inline constexpr int kMaxTouches = 10;
inline constexpr int kMouseButtonCount = 3;  // 0 primary, 1 secondary, 2 middle

}  // namespace engine
