/*
 * The wider overloads pass their common values down to the three-value one, so a short call leaves
 * the earlier clutch, handbrake and boost in force.
 */
#include "engine/vehicle/VehicleInputs.h"

namespace engine {

void VehicleInputs::SetInput(float throttle, float brake, float steer, float clutch, float handbrake, float boost) {
  SetInput(throttle, brake, steer, clutch, handbrake);
  boostInput = boost;
}

void VehicleInputs::SetInput(float throttle, float brake, float steer, float clutch, float handbrake) {
  SetInput(throttle, brake, steer);
  clutchInput = clutch;
  handbrakeInput = handbrake;
}

// The fourth value here is the handbrake, while in the five-value overload it is the clutch.
void VehicleInputs::SetInput(float throttle, float brake, float steer, float handbrake) {
  SetInput(throttle, brake, steer);
  handbrakeInput = handbrake;
}

void VehicleInputs::SetInput(float throttle, float brake, float steer) {
  throttleInput = throttle;
  brakeInput = brake;
  steerInput = steer;
}

}  // namespace engine
