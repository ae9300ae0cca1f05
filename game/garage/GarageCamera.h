#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The garage camera: sways slowly to and fro around the display stand, so the car on it
// shows its shape, always looking at `target`.
class GarageCamera : public engine::Component {
 public:
  engine::Vec3 target{0.0f, -0.1f, 0.0f};  // below the car, so it stands above the menu's lower cards
  float distance = 9.0f;
  float height = 3.0f;
  float centreDegrees = 35.0f;  // bearing from the car's nose, clockwise seen from above
  float swayDegrees = 25.0f;
  float swaySeconds = 14.0f;    // one full sway, real time

  void LateUpdate() override;
  void PlaceAt(float bearingDegrees);
};
