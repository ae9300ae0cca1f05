/*
 * Hides its own object unless mobile controls are set, and copies the pressed state to the high
 * beams each frame, overruling earlier writes to that switch.
 */
#include "game/core/Strada_Horn.h"

#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"

void Strada_Horn::OnEnable() {
  const bool mobile = engine::VehicleController::Settings().controllerType == engine::VehicleSettings::ControllerType::Mobile;
  if (!mobile) gameObject().SetActive(false);
}

void Strada_Horn::Update() {
  if (engine::VehicleController* car = engine::VehicleController::PlayerVehicle()) car->highBeamHeadLightsOn = isPressing;
}
