#pragma once

namespace engine {

// The controls record a vehicle reads when it polls input. Whoever drives (the player's
// input, an autopilot, a test) fills it; the vehicle never reads a device.
struct VehicleInputs {
  float throttleInput = 0.0f;   // 0..1
  float brakeInput = 0.0f;      // 0..1
  float steerInput = 0.0f;      // -1..1, positive to the right
  float clutchInput = 0.0f;     // 0..1
  float handbrakeInput = 0.0f;  // 0..1
  float boostInput = 0.0f;      // 0..1, the vehicle's own NOS boost
  int gearInput = 0;

  // Each overload writes exactly the named fields and leaves the others.
  void SetInput(float throttle, float brake, float steer, float clutch, float handbrake, float boost);
  void SetInput(float throttle, float brake, float steer, float clutch, float handbrake);
  void SetInput(float throttle, float brake, float steer, float handbrake);
  void SetInput(float throttle, float brake, float steer);

  bool operator==(const VehicleInputs&) const = default;
};

}  // namespace engine
