/*
 * Connects the vehicle controller to the run state through hooks that look up
 * GameManager::Instance at each call, so they can be installed before it exists.
 */
#include "game/core/RunVehicleHooks.h"

#include <optional>

#include "engine/vehicle/VehicleController.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_CalculateAngle.h"

void InstallRunVehicleHooks() {
  engine::VehicleHooks& hooks = engine::VehicleController::Hooks();
  hooks.isReceivingDamage = [] { return GameManager::Instance && GameManager::Instance->isReceivingDamage(); };
  hooks.superBoost = []() -> std::optional<bool> {
    // No manager is reported as nullopt, distinct from false, a boost that is off.
    if (!GameManager::Instance) return std::nullopt;
    return GameManager::Instance->playerSuperBoost;
  };
  hooks.superBoostLookChild = "BoostFX";
  hooks.steeringAngle = &Strada_CalculateAngle::CalculateAngle;
}
