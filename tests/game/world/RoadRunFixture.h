#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/world/Strada_TrafficCar.h"
#include "game/world/Strada_TrafficPooling.h"
#include "game/support/PlaySession.h"

// A stage's real play scene with the run under way; the player's car drives itself straight
// down its lane (the throttle is always on), and a test may take the traffic off the road to
// put one car where it wants it.
class RoadRunFixture : public PlaySessionTest {
 protected:
  void StartRun(const std::string& stage, uint64_t seed = 5) {
    StartStage(stage, seed);
    while (!handler().gameStarted) RunFrames(1);
  }

  GameManager& game() { return *GameManager::Instance; }
  Strada_PlayerHandler& car() { return *player(); }
  engine::Rigidbody& carBody() { return *car().rigid; }
  engine::Vec3 carAt() { return car().transform().position(); }
  float Now() { return clock().time(); }

  // No pool car is placed again, and none is on the road.
  void ClearTheRoad() {
    Strada_TrafficPooling* pool = Strada_TrafficPooling::Instance();
    pool->SetEnabled(false);
    for (const auto& c : pool->_trafficCars) c->gameObject().SetActive(false);
  }

  // A pool car put on the road as the pool places one, `ahead` metres in front of the player.
  Strada_TrafficCar& TrafficAhead(float ahead, float x) {
    Strada_TrafficCar& traffic = *Strada_TrafficPooling::Instance()->_trafficCars.front();
    traffic.transform().SetPositionAndRotation({x, 0.0f, carAt().z + ahead}, engine::kIdentity);
    traffic.gameObject().SetActive(true);
    traffic.gameObject().SendMessage("OnReAligned");
    return traffic;
  }

  // The car put down at (x, its height, z), driving straight on at `speed`.
  void PutCar(float x, float z, float speed) {
    car().transform().SetPositionAndRotation({x, carAt().y, z}, engine::kIdentity);
    carBody().SetVelocity({0.0f, 0.0f, speed});
    carBody().SetAngularVelocity(engine::Vec3(0.0f));
  }

  void RunUntil(const std::function<bool()>& done, float seconds) {
    const float end = Now() + seconds;
    while (!done() && Now() < end) RunFrames(1);
  }

  template <class T>
  static std::vector<T*> All(bool includeInactive = false) {
    std::vector<T*> found;
    engine::FindObjectsOfType(found, includeInactive);
    return found;
  }
};
