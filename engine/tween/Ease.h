#pragma once
#include <cstdint>

namespace engine {

// The standard easing curves (Robert Penner's set). Unset is the default curve, OutQuad.
enum class Ease : uint8_t {
  Unset, Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in [0, 1]: exactly 0 at t <= 0 and 1 at t >= 1; in between it may
// overshoot (Back, Elastic).
float EaseValue(Ease ease, float t);

}  // namespace engine
