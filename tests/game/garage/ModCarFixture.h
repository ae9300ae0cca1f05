#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/assets/Strada_Wheels.h"
#include "game/garage/Strada_ModApplier.h"
#include "game/scenes/PlayerCarModel.h"
#include "game/scenes/WheelModel.h"
#include "game/services/GPManager.h"
#include "game/support/GameFixture.h"

// Player cars as the catalogue builds them (PlayerCarModel, with their modification applier)
// on a straight road 3 km long and 300 m wide, with the game-services manager for achievement reports. The test
// car's own top speed is 180 km/h and its level-5 speed 220; its handling and brake assist run
// from 2 to 7 and 2 to 9. Frames last one physics step (0.02 s).
class ModCarFixture : public GameFixture {
 protected:
  static inline const std::string kCar = "TestCar(Clone)";

  ModCarFixture() : GameFixture(0.02f) {
    Strada_Wheels::SetModelMaker(&WheelModel::MakeTemplate);
    engine::CreateObject("GPManager")->AddComponent<GPManager>();
    for (int k = 0; k < 60; ++k) {
      engine::GameObject* segment = engine::CreateObject("Road" + std::to_string(k));
      segment->transform().SetPosition({0.0f, -0.5f, 50.0f * static_cast<float>(k)});
      segment->AddComponent<engine::BoxCollider>()->SetSize({300.0f, 1.0f, 50.0f});
    }
    achievementId_ = GPManager::OnAchievementReported.Subscribe(
        [this](std::string_view id, double) { achievements.emplace_back(id); });
  }
  ~ModCarFixture() override { GPManager::OnAchievementReported.Unsubscribe(achievementId_); }

  static Strada_PlayerCars::Build TestBuild() {
    Strada_PlayerCars::Build b;
    b.maxspeed = 180.0f;
    b.maxEngineForce = 9000.0f;
    b.upgrades = {220.0f, 2.0f, 7.0f, 2.0f, 9.0f};
    return b;
  }

  // A car of `build` at `x` on the road, driving itself with its own controls.
  engine::VehicleController& Spawn(float x = 0.0f, const Strada_PlayerCars::Build& build = TestBuild()) {
    const engine::Template car = PlayerCarModel::MakeTemplate("TestCar", build);
    engine::VehicleController* controller =
        engine::VehicleController::SpawnVehicle(car, {x, 0.6f, 20.0f}, engine::kIdentity, false, true, true);
    EXPECT_NE(controller, nullptr);
    return *controller;
  }

  static Strada_ModApplier& ModsOf(const engine::VehicleController& car) {
    return *car.gameObject().GetComponent<Strada_ModApplier>();
  }

  std::vector<std::string> achievements;

 private:
  engine::SubscriptionId achievementId_ = 0;
};
