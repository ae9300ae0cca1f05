#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"

namespace engine {
class Rigidbody;
}

// Drives the player car the way a player would: it only presses the steering keys, through
// the same input path as the keyboard, and it only uses what is on screen (the lane
// markings, the traffic ahead and beside the car, the car's own drift and the boost bar).
// It plans a few seconds of lane changes through the traffic it sees, keeps beside cars to
// score near misses, and in a super boost aims at the nearest car ahead to wreck it.
class Autopilot : public engine::Component {
 public:
  float lookAhead = 160.0f;      // metres of road ahead it watches
  float lookBehind = 12.0f;      // metres behind the car it still sees (mirrors, side)
  float carHalfLength = 2.1f;    // half length of the player's car, for overlap along the road
  float carHalfWidth = 1.0f;     // half width of a car, for overlap across lanes
  float safetyGap = 1.0f;        // metres kept clear in front and behind
  float planStep = 0.1f;         // seconds per step of the plan
  int planSteps = 30;            // steps planned ahead
  float laneChangeSpeed = 4.0f;  // m/s sideways a lane change is planned with
  float steerGain = 1.8f;        // wanted drift (m/s) per metre off the lane centre
  float maxDrift = 7.0f;         // m/s sideways at most
  float steerDeadband = 0.35f;   // m/s of drift error tolerated before pressing a key

  int targetLane() const { return targetLane_; }

  void Update() override;
  void OnDisable() override;

 private:
  struct SeenCar {
    float x, z, vx, vz, halfLength;
  };
  struct Plan {
    int survived = -1;  // steps the best plan starting with this move stays clear
    bool nearMiss = false;
  };
  void See(const engine::Vec3& self);
  bool InLane(float x, int lane) const;
  float DriftedX(const SeenCar& car, float t) const;
  bool Occupied(int lane, int step, const engine::Vec3& self, float selfVz) const;
  int Survive(int lane, int step, const engine::Vec3& self, float selfVz, std::vector<int>& memo) const;
  int ClearChange(int from, int to, int step, int end, const engine::Vec3& self, float selfVz) const;
  Plan Evaluate(int from, int to, const engine::Vec3& self, float selfVz, std::vector<int>& memo) const;
  bool NearMissChance(int lane, const engine::Vec3& self) const;
  int NearestCarLane(const engine::Vec3& self) const;
  void ChooseLane(const engine::Vec3& self, float selfVz, bool boosting);
  void SteerTowards(float targetX, const engine::Vec3& self, const engine::Vec3& velocity);
  void Hold(engine::Key key);
  int LaneOf(float x) const;
  int ChangeSteps() const;

  std::vector<float> lanes_;
  std::vector<SeenCar> seen_;
  std::vector<engine::Vec3> lastSeen_;  // each pooled car's position in the last frame
  std::vector<int> memo_;
  engine::Ref<engine::Rigidbody> car_;
  engine::Key held_ = engine::Key::None;
  int targetLane_ = -1;
  float laneHalfWidth_ = 2.0f;
};
