#pragma once
#include "engine/core/Component.h"
#include "engine/vehicle/VehicleInputs.h"

// The game's input abstraction over keyboard, gamepad axes and the two halves of the touch
// screen. The car always drives at full throttle; the player only steers, digitally.
// Application-wide: one instance survives scene loads, a duplicate destroys itself.
class GamepadManager : public engine::Component {
 public:
  static GamepadManager* Instance;

  float treshold = 0.3f;  // dead zone of the horizontal and vertical axes

  float Throttle() const { return 1.0f; }
  float Brake() const { return 0.0f; }
  float Handbrake() const { return 0.0f; }
  float Boost() const { return 0.0f; }
  // 1 right, -1 left, 0 straight (also when both sides are asked for).
  float Steer() const;

  bool GameplayRight() const;
  bool GameplayLeft() const;
  bool ScreenRight() const;  // exactly one touch, right of the middle
  bool ScreenLeft() const;   // exactly one touch, left of the middle
  bool RightIsPressed() const;
  bool LeftIsPressed() const;
  bool UpIsPressed() const;
  bool DownIsPressed() const;
  float Horizontal() const;  // raw axis beyond the dead zone, else 0
  float Vertical() const;
  bool EditorRight() const;  // as GameplayRight, with the primary mouse button for the touch
  bool EditorLeft() const;
  bool CancelWasPressed() const;  // Escape or "Cancel" went down this frame

  // Fills the record the vehicle controller drives with.
  void FillVehicleInputs(engine::VehicleInputs& inputs) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  static int HalfScreenWidth();
  float StickHorizontal() const;
};
