#pragma once
#include "engine/core/Component.h"

// The run HUD's super-boost bar.
class SuperBoostBar : public engine::Component {
 public:
  float fillAmount = 0.0f;  // fraction shown, 0..1
  bool boostLook = false;   // full bar in its boost look

  // true: full bar in the boost look; false: empty bar.
  void Boost(bool status);
  // Fill to `fraction`: animated, or at once when `immediate`.
  void UpdateBar(float fraction, bool immediate);
};
