#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/core/BulletTime.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_CarCamera.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/core/CarCopy.h"
#include "game/hud/Strada_DynamicScoreDisplayer.h"
#include "game/hud/Strada_UIDashboardDisplay.h"
#include "game/hud/SuperBoostBar.h"
#include "game/support/GameFixture.h"
#include "game/world/Strada_TrafficCar.h"

// A play scene as the stage flow builds it: the run controller (surviving loads), the
// play-scene handler, the HUD, the chase camera, the tween system, a straight road of static
// segments and the player car, a real vehicle-controller car rolling on it. Traffic are boxes on the traffic
// layer. The countdown is the test's to run: StartRun() ends it as the play scene does.
// Frames last one physics step (0.02 s).
class RunSceneFixture : public GameFixture {
 protected:
  static constexpr int kTrafficLayer = 8;
  static constexpr int kInstantKillLayer = 15;
  static constexpr float kCarX = 2.0f;       // right half, never the oncoming side
  static constexpr float kStartSpeed = 30.0f;  // m/s, 108 km/h: above the score speed

  RunSceneFixture() : GameFixture(0.02f) {
    engine().AddSystem(tweens);
    engine::GameObject* managerObject = engine::CreateObject("GameManager");
    manager = managerObject->AddComponent<GameManager>();
    bullet = managerObject->AddComponent<BulletTime>();
    flow = engine::CreateObject("GamePlayHandler")->AddComponent<Strada_GamePlayHandler>();
    engine::GameObject* hud = engine::CreateObject("HUD");
    hud->AddComponent<Strada_UIDashboardDisplay>();
    bar = hud->AddComponent<SuperBoostBar>();
    popups = hud->AddComponent<Strada_DynamicScoreDisplayer>();
    camera = engine::CreateObject("Camera")->AddComponent<Strada_CarCamera>();
    BuildRoad(60);
    diedSubscription = Strada_PlayerHandler::OnPlayerDied.Subscribe([this](Strada_PlayerHandler*) { ++deaths; });
    nearMissSubscription = Strada_PlayerHandler::OnNearMiss.Subscribe(
        [this](Strada_PlayerHandler*, int points, Side side) { nearMissLog.push_back({points, side}); });
    manager->GameSceneLoaded(true);
    SpawnPlayer();
    RunFrames(1);
  }

  ~RunSceneFixture() override {
    Strada_PlayerHandler::OnPlayerDied.Unsubscribe(diedSubscription);
    Strada_PlayerHandler::OnNearMiss.Unsubscribe(nearMissSubscription);
  }

  // The countdown as the play scene runs it, then its end.
  void StartRun(float countdown = 4.0f) {
    RunGameSeconds(countdown);
    flow->gameStarted = true;
    car->SetCanControl(true);
    manager->GameStart();
  }

  // A traffic box on the traffic layer; kinematic ones stay where they are put.
  engine::GameObject* AddTraffic(const engine::Vec3& position, bool cop = false, bool kinematic = true) {
    engine::GameObject* traffic = engine::CreateObject("Traffic" + std::to_string(++trafficCount));
    traffic->SetLayer(kTrafficLayer);
    traffic->transform().SetPosition(position);
    traffic->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.4f, 4.2f});
    auto* body = traffic->AddComponent<engine::Rigidbody>();
    body->SetMass(1200.0f);
    body->SetKinematic(kinematic);
    traffic->AddComponent<Strada_TrafficCar>()->isCop = cop;
    return traffic;
  }

  // A box on the left of the car where only the left side ray touches it.
  engine::Vec3 BesideCar(Side side) const {
    const engine::Vec3 centre = car->CenterOfMassPoint();
    const float dx = side == Side::Left ? -2.3f : 2.3f;  // the ray (2 m) meets the box at 1.4 m
    return {centre.x + dx, centre.y, centre.z};
  }

  engine::Vec3 Behind() const { return player->transform().position() + engine::Vec3(0.0f, 0.0f, -200.0f); }

  // One near miss on `side`: a box touches the side ray for a frame, then is gone.
  void NearMiss(Side side, bool cop = false) {
    engine::GameObject* traffic = AddTraffic(BesideCar(side), cop);
    RunFrames(1);
    traffic->transform().SetPosition(Behind());
    RunFrames(1);
    engine::Destroy(traffic);
  }

  float Now() { return clock().time(); }
  engine::Vec3 CarVelocity() const { return player->rigid->velocity(); }

  engine::TweenManager tweens;
  GameManager* manager = nullptr;
  BulletTime* bullet = nullptr;
  Strada_GamePlayHandler* flow = nullptr;
  SuperBoostBar* bar = nullptr;
  Strada_DynamicScoreDisplayer* popups = nullptr;
  Strada_CarCamera* camera = nullptr;
  engine::VehicleController* car = nullptr;
  Strada_PlayerHandler* player = nullptr;
  int deaths = 0;
  struct NearMissRecord {
    int points;
    Side side;
  };
  std::vector<NearMissRecord> nearMissLog;

 private:
  void BuildRoad(int segments) {
    for (int k = 0; k < segments; ++k) {
      engine::GameObject* segment = engine::CreateObject("Road" + std::to_string(k));
      segment->transform().SetPosition({0.0f, -0.5f, -20.0f + 50.0f * static_cast<float>(k) + 25.0f});
      segment->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 50.0f});
    }
  }

  static void BuildCar(engine::GameObject& root) {
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(1200.0f);
    engine::GameObject* shell = engine::CreateObject("Body", &root.transform());
    auto* box = shell->AddComponent<engine::BoxCollider>();
    box->SetSize({1.8f, 0.9f, 4.2f});
    box->SetCenter({0.0f, 0.75f, 0.0f});
    engine::GameObject* wheels = engine::CreateObject("Wheels", &root.transform());
    const engine::Vec3 corners[] = {{-0.8f, 0.35f, 1.3f}, {0.8f, 0.35f, 1.3f}, {-0.8f, 0.35f, -1.3f}, {0.8f, 0.35f, -1.3f}};
    for (const engine::Vec3& corner : corners) {
      engine::GameObject* wheel = engine::CreateObject("Wheel", &wheels->transform());
      wheel->transform().SetLocalPosition(corner);
      wheel->AddComponent<engine::WheelCollider>();
    }
    root.AddComponent<engine::VehicleController>();
    root.AddComponent<Strada_PlayerHandler>();
    auto* copy = root.AddComponent<CarCopy>();
    copy->body = shell;
    copy->wheels = wheels;
  }

  void SpawnPlayer() {
    const engine::Template carTemplate("PlayerCar", &RunSceneFixture::BuildCar);
    car = engine::VehicleController::SpawnVehicle(carTemplate, {kCarX, 0.8f, 50.0f}, engine::kIdentity, true, false, true);
    ASSERT_NE(car, nullptr);
    car->inputs.throttleInput = 1.0f;
    player = car->gameObject().GetComponent<Strada_PlayerHandler>();
    ASSERT_NE(player, nullptr);
    player->rigid->SetVelocity({0.0f, 0.0f, kStartSpeed});
  }

  int trafficCount = 0;
  engine::SubscriptionId diedSubscription = 0;
  engine::SubscriptionId nearMissSubscription = 0;
};
