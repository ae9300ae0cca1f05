#pragma once
#include "engine/render/Color.h"

// Colours every car model shares, the player's and the traffic's alike.
namespace CarPalette {

inline constexpr engine::Color kGlass{0.12f, 0.16f, 0.2f, 1.0f};
inline constexpr engine::Color kTyre{0.08f, 0.08f, 0.09f, 1.0f};
inline constexpr engine::Color kHeadlight{1.0f, 0.97f, 0.8f, 1.0f};
inline constexpr engine::Color kTailLight{0.9f, 0.05f, 0.05f, 1.0f};

}  // namespace CarPalette
