/*
 * Builds an engine with physics, loads an empty scene and lays a road in it, so a vehicle test
 * only has to spawn a car and step frames. Spawn returns a controller already under way, and Roll
 * and Yaw turn its attitude into degrees for the assertions. The controller's hooks are static and
 * outlive a test, so they are cleared both before and after it.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "support/TestCar.h"

// A straight road of 20 m segments along +z (top at y = 0) and a car template.
class VehicleTest : public ::testing::Test {
 protected:
  VehicleTest() : engine_(Config()), physics_(engine_) {
    engine_.scenes().Register("main", [](engine::Scene&) {});
    engine_.scenes().LoadSceneNow("main");
    for (int i = 0; i < 60; ++i) {
      engine::GameObject* segment = engine::CreateObject("Road");
      // Boxes 1 high centred at -0.5 have their top at 0. Sixty of them, centred from z = 0 to
      // 1180, cover z from -10 to 1190.
      segment->transform().SetPosition({0, -0.5f, i * 20.0f});
      segment->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 20});
    }
    engine::VehicleController::Hooks() = {};
  }
  ~VehicleTest() override { engine::VehicleController::Hooks() = {}; }
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.frameTime = 0.02f;
    return config;
  }

  // Spawns the car on the road, rolling forward at `speed` m/s, driving itself at full throttle.
  engine::VehicleController* Spawn(float speed, engine::Vec3 at = {0, 0.05f, 10}) {
    engine::VehicleController* car = engine::VehicleController::SpawnVehicle(car_, at, engine::kIdentity, true, true, true);
    car->rigidbody()->SetVelocity({0, 0, speed});
    car->inputs.SetInput(1, 0, 0);
    return car;
  }

  static float Roll(const engine::VehicleController& car) {
    // Rounding can push the dot product slightly past 1, where acos gives NaN, hence the clamp.
    // The angle runs from 0 to 180 and does not tell the side.
    return glm::degrees(std::acos(std::clamp(glm::dot(car.transform().up(), engine::axis::up), -1.0f, 1.0f)));
  }
  static float Yaw(const engine::VehicleController& car) {
    // With x first, the angle is 0 along the road and positive towards +x, up to 90 for a car
    // facing straight across.
    const engine::Vec3 f = car.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  // physics_ is built from engine_, so engine_ has to be declared first; it is then also destroyed
  // after it.
  engine::Engine engine_;
  engine::PhysicsWorld physics_;
  engine::Template car_ = TestCarTemplate();
};
