#pragma once
#include "engine/core/Component.h"

// Turns its object about its own up axis at a steady rate: a pickup that catches the eye, a
// rotor.
class Spinner : public engine::Component {
 public:
  float degreesPerSecond = 90.0f;

  void Update() override;
};
