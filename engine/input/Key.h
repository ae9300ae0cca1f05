#pragma once
#include <cstdint>

namespace engine {

// Keyboard keys by physical position. Values are USB HID usage codes, which are also SDL's
// scancodes, so the event pump converts without a table.
enum class Key : uint16_t {
  None = 0,
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha1 = 30, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Alpha0,
  Return = 40,
  Escape = 41,
  Backspace = 42,
  Tab = 43,
  Space = 44,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightArrow = 79,
  LeftArrow = 80,
  DownArrow = 81,
  UpArrow = 82,
  KeypadEnter = 88,
  LeftControl = 224,
  LeftShift = 225,
  LeftAlt = 226,
  LeftGui = 227,
  RightControl = 228,
  RightShift = 229,
  RightAlt = 230,
};

inline constexpr int kKeyCount = 512;  // every scancode fits below this

}  // namespace engine
