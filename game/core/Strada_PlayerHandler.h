#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Side.h"

namespace engine {
class AudioSource;
class Rigidbody;
class VehicleController;
}  // namespace engine

// The player car's run state: score from speed, distance, time left, boost and oncoming-side
// seconds, combos, near misses seen by two side rays, and the ways a run ends. Sits on every
// player car model; outside a play scene (the garage) it switches itself off.
class Strada_PlayerHandler : public engine::Component {
 public:
  static engine::Event<Strada_PlayerHandler*> OnPlayerSpawned;  // a player car became active
  static engine::Event<Strada_PlayerHandler*, int, Side> OnNearMiss;  // points earned and side
  static engine::Event<Strada_PlayerHandler*> OnPlayerDied;  // the run ended for this car, goal included

  engine::Ref<engine::VehicleController> carController;
  engine::Ref<engine::Rigidbody> rigid;
  bool gameOver = false;  // this car's run has ended
  float score = 0.0f;
  float timeLeft = 40.0f;
  int timeLeftMax = 40;
  int combo = 0;
  float speed = 0.0f;     // km/h
  float distance = 0.0f;  // km from the start point
  float boostSecondsCurrent = 0.0f;
  float boostSecondsTotal = 0.0f;
  float opposideDirectionCurrent = 0.0f;
  float opposideDirectionTotal = 0.0f;
  int startZ = 50;  // world z when the car woke, rounded
  std::string currentTrafficCarNameLeft;   // traffic car the left ray touches, empty when none
  std::string currentTrafficCarNameRight;
  int nearMisses = 0;
  float comboTime = 0.0f;  // seconds since the last combo event
  engine::Ref<engine::AudioSource> hornSource;  // looping horn with the tuning asset's clip, created idle; nothing plays it
  int nearMissedCops = 0;
  bool nearMissedCop = false;  // the car last touched by a side ray is a police car
  int hitDir = 1;              // direction of the next obstacle shove

  bool gameStarted() const;  // the play scene's countdown is over
  int minimumSpeedForGainScore() const;
  int minimumSpeedForHighSpeed() const;

  void WreckedTraffic();       // combo event
  void AddTime(float add);     // more run time, capped at timeLeftMax; none once it ran out
  void Kick(int force);        // forward velocity change of force m/s
  void GotHit();               // obstacle hit: speed loss, and a shove on two stages
  void InstaKill();            // ends the run at once (lightning)
  void OnGameOver(float delayTime);  // ends the run with an explosion; the delay is unused
  void OnGoal(float delayTime);      // ends the run at the goal line; the delay is unused

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void ScoreFromSpeed(float dt);
  void CountBoostSeconds(float dt);
  void CountOncomingSeconds(float dt);
  void TickTimeAttack(float dt);
  void TickCombo(float dt);
  void StatusCheck();
  void CheckGoalLine();
  void NearMissCheck();
  void CheckSide(std::string& record, const engine::Vec3& direction, Side side);
  void CountNearMiss(Side side);
  bool IsHardImpact(const engine::Collision& collision) const;
  void EndRun(bool explode);
  void MakeKinematic();
  void PutOnLayerOfPlayer();
  void CreateHornSource();
};
