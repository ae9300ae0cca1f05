#pragma once
#include "engine/core/Component.h"

// The chase camera.
class Strada_CarCamera : public engine::Component {
 public:
  float shakeUntil = 0.0f;  // game time until which the camera shakes

  // Shakes until game time + seconds.
  void Shake(float seconds);
};
