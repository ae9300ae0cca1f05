#pragma once
// A car as the game's templates make one, shared by the vehicle tests and the physics
// benchmark: a 1200 kg body box, four wheel colliders with visible wheel models and an
// inactive "BoostFX" child. Its wheel tops sit 0.5 m above the origin.
#include "engine/core/Objects.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"

inline engine::Template TestCarTemplate() {
  return engine::Template("TestCar", [](engine::GameObject& root) {
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(1200);
    root.AddComponent<engine::VehicleController>();
    engine::GameObject* shell = engine::CreateObject("Body", &root.transform());
    shell->transform().SetLocalPosition({0, 0.8f, 0});
    shell->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 0.8f, 4.2f});
    const engine::Vec3 mounts[] = {{-0.8f, 0.5f, 1.35f}, {0.8f, 0.5f, 1.35f}, {-0.8f, 0.5f, -1.35f}, {0.8f, 0.5f, -1.35f}};
    for (const engine::Vec3& mount : mounts) {
      engine::GameObject* wheel = engine::CreateObject("Wheel", &root.transform());
      wheel->transform().SetLocalPosition(mount);
      auto* collider = wheel->AddComponent<engine::WheelCollider>();
      collider->model = engine::CreateObject("WheelModel", &root.transform());
    }
    engine::CreateObject("BoostFX", &root.transform())->SetActive(false);
  });
}
