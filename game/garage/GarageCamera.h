#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The garage camera: sways slowly to and fro around the display stand, so the car on it
// shows its shape, always looking at `target`. While `sideView` is shown (the modification
// page, whose panel covers the left of the screen) it looks past the car's left, so the car
// stands in the right half of the picture.
class GarageCamera : public engine::Component {
 public:
  engine::Vec3 target{0.0f, -0.1f, 0.0f};  // below the car, so it stands above the menu's lower cards
  float distance = 9.0f;
  float height = 3.0f;
  float centreDegrees = 35.0f;  // bearing from the car's nose, clockwise seen from above
  float swayDegrees = 25.0f;
  float swaySeconds = 14.0f;    // one full sway, real time
  engine::Ref<engine::GameObject> sideView;
  float sideShift = 2.1f;       // metres the look moves left while sideView is shown
  float shiftRate = 4.0f;       // how fast it gets there, per real second

  void LateUpdate() override;
  void PlaceAt(float bearingDegrees);

 private:
  float shift_ = 0.0f;
};
