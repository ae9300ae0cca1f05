#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/vehicle/VehicleInputs.h"

namespace engine {

// The places where every VehicleController consults the game. The game installs them once
// (VehicleController::Hooks()); an empty hook means "not consulted".
struct VehicleHooks {
  // Input poll, every frame: fill the record and return true to drive with it; return false
  // (or leave empty) and the controller drives with its own `inputs`.
  std::function<bool(VehicleInputs& shared)> pollInput;
  // Damage window, every physics step: while true the yaw-assist torque is skipped.
  std::function<bool()> isReceivingDamage;
  // Super-boost look, every frame: the run's super-boost flag, or nullopt when no run
  // controller exists. A change shows or hides the car's descendant superBoostLookChild
  // (looked up once per car; empty: no look to show).
  std::function<std::optional<bool>()> superBoost;
  std::string superBoostLookChild;
  // Steering conversion: signed turn about the vertical from a to b in degrees, positive
  // to the right. The controller's steer becomes angle(current, current turned by
  // steer × steerAngle) / 15 × driving direction.
  std::function<float(const Quat& a, const Quat& b)> steeringAngle;
};

}  // namespace engine
