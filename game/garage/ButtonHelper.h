#pragma once

#include "engine/core/Component.h"

// Operations that menu buttons are bound to.
class ButtonHelper : public engine::Component {
 public:
  // Wipes the store down to "MotorBayBought" = 1, flushes it, destroys the run controller and
  // reloads the active scene.
  void ResetProgress();
  // Debug: every stage's diamonds back to 0.
  void WipeStars();
  // Debug: points and coins raised to 500000 (the application manager's cheat).
  void Cheat();
  // The run controller's resolution presets: the lowest, the highest, the next one.
  void ResolutionMin();
  void ResolutionMax();
  void ResolutionChange();
};
