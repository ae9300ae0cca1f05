#pragma once
#include "engine/core/Math.h"

namespace engine {

// RGBA colour with float components in [0, 1].
using Color = Vec4;

namespace colors {
inline constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace colors

}  // namespace engine
