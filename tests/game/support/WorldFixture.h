#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/scenes/TrafficCarTemplate.h"
#include "game/scenes/TrafficKind.h"
#include "game/world/Strada_TrafficCar.h"
#include "game/world/Strada_TrafficPooling.h"
#include "game/core/WorldLayers.h"
#include "game/support/GameFixture.h"

// A play scene with the world's physics layers, a main camera the test moves along the road,
// and helpers for the run controller, the play-scene flow, a traffic pool and a stand-in
// player body.
class WorldFixture : public GameFixture {
 protected:
  WorldFixture() {
    WorldLayers::Configure(physics());
    camera_ = engine::CreateObject("Main Camera");
    camera_->SetTag("MainCamera");
    camera_->AddComponent<engine::Camera>();
  }

  float cameraZ() const { return camera_->transform().position().z; }
  void PutCamera(float z) { camera_->transform().SetPosition({0.0f, 3.0f, z}); }
  // One frame after moving the camera on by speed x frame time.
  void DriveFrame(float speed) {
    PutCamera(cameraZ() + speed * engine().config().frameTime);
    engine().Frame();
  }

  GameManager& MakeGameManager(bool twoWay = false, int trafficSpeed = 28) {
    engine::GameObject* object = engine::CreateObject("GameManager");
    GameManager* game = object->AddComponent<GameManager>();
    game->twoWay = twoWay;
    game->trafficSpeed = trafficSpeed;
    return *game;
  }

  // A run controller in a super boost that does not end while the test runs.
  GameManager& MakeGameManagerInEndlessBoost() {
    GameManager& game = MakeGameManager();
    game.playerSuperBoost = true;
    game.superBoostEndTime = 1e6f;
    return game;
  }

  Strada_GamePlayHandler& StartRun() {
    engine::GameObject* object = engine::CreateObject("GamePlay");
    Strada_GamePlayHandler* flow = object->AddComponent<Strada_GamePlayHandler>();
    flow->gameStarted = true;
    return *flow;
  }

  // A pool of `cars` copies of one traffic kind over lane markers at `laneXs`.
  Strada_TrafficPooling& MakePool(const std::vector<float>& laneXs, int cars, const std::string& kindName = "car") {
    engine::ActivationBatch batch(engine());
    engine::GameObject* lanes = engine::CreateObject("Lanes");
    engine::GameObject* object = engine::CreateObject("TrafficPool");
    auto* pool = object->AddComponent<Strada_TrafficPooling>();
    for (size_t i = 0; i < laneXs.size(); ++i) {
      engine::GameObject* marker = engine::CreateObject("Lane" + std::to_string(i), &lanes->transform());
      marker->transform().SetPosition({laneXs[i], 0.0f, 0.0f});
      pool->lines.push_back(&marker->transform());
    }
    const std::vector<TrafficKind> kinds = TrafficKind::LoadAll();
    const TrafficKind* kind = TrafficKind::Find(kinds, kindName);
    EXPECT_NE(kind, nullptr) << kindName;
    if (kind) pool->trafficCars.push_back({TrafficCarTemplate::Make(*kind, material_), cars});
    return *pool;
  }

  // A car-sized body on the player's layer, without gravity, sliding along z.
  engine::GameObject& MakePlayerBody(const engine::Vec3& position, float speedZ) {
    engine::ActivationBatch batch(engine());
    engine::GameObject* player = engine::CreateObject("Player");
    player->SetLayer(WorldLayers::kPlayerCar);
    player->transform().SetPosition(position);
    auto* body = player->AddComponent<engine::Rigidbody>();
    body->SetMass(1500.0f);
    body->SetUseGravity(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
    body->SetVelocity({0.0f, 0.0f, speedZ});
    auto* box = player->AddComponent<engine::BoxCollider>();
    box->SetSize({1.9f, 1.3f, 4.4f});
    box->SetCenter({0.0f, 0.95f, 0.0f});
    return *player;
  }

  static std::vector<Strada_TrafficCar*> Cars(const Strada_TrafficPooling& pool) {
    std::vector<Strada_TrafficCar*> cars;
    for (const auto& car : pool._trafficCars) cars.push_back(car.get());
    return cars;
  }

  std::shared_ptr<engine::Material> material_ = std::make_shared<engine::Material>();
  engine::GameObject* camera_ = nullptr;
};
