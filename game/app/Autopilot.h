#pragma once
#include <cstdint>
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
// Each frame it lays the road ahead out as a grid of places across it by moments ahead,
// marks where the traffic's seen motion will put cars, and steers along the sideways path
// that stays clear longest (then the one that passes most cars close beside, for near
// misses). While a super boost lasts, cars in the way count as wrecks that pay instead of
// crashes, so it rams what it can and still ends the boost somewhere clear. Like a player who
// knows the traffic's habits, it would rather not sit on the side a car may change lanes to.
class Autopilot : public engine::Component {
 public:
  float lookAhead = 160.0f;      // metres of road ahead it watches
  float lookBehind = 12.0f;      // metres behind the car it still sees (mirrors, side)
  float carHalfLength = 2.1f;    // half length of the player's car, for overlap along the road
  float carHalfWidth = 1.0f;     // half width of the player's car, for overlap across the road
  float safetyGap = 3.0f;        // metres kept clear in front and behind
  float sideMargin = 0.6f;       // metres kept clear beside a car
  float planStep = 0.1f;         // seconds per step of the plan
  int planSteps = 30;            // steps planned ahead
  float sideSpeed = 5.5f;        // m/s sideways it plans to move with; sets the grid's spacing
  int steerLead = 5;             // steps along the chosen path it steers for
  float commitment = 300.0f;     // path value (1000 a clear step) given up per cell of change of mind
  float maxDrift = 7.0f;         // m/s sideways at most
  float steerDeadband = 0.35f;   // m/s of drift error tolerated before pressing a key
  float nearMissReach = 3.4f;    // centre distance across the road that passes close enough
  int riskCost = 150;            // path value (1000 a clear step) a step where a car may cut in costs

  float targetX() const { return targetX_; }

  void Update() override;
  void OnDisable() override;

 private:
  struct SeenCar {
    float x, ahead, vx, vz, slowing, halfLength, halfWidth;
    float reachLeft, reachRight;  // lane centres it may start a lane change to (x: none)
    float changeSpeed;
  };
  struct Track {  // one pooled car as last seen moving
    engine::Vec3 position{0.0f};
    engine::Vec3 velocity{0.0f};
    float slowing = 0.0f;  // m/s² it is braking with along the road
    double time = 0.0;
    bool seen = false;
  };

  void See(const engine::Vec3& self);
  static engine::Vec3 Follow(Track& track, const engine::Vec3& position, double now, const engine::Vec3& fallback);
  float DriftedX(const SeenCar& car, float t) const;
  static float TravelledZ(const SeenCar& car, float t);
  void MayReach(SeenCar& car) const;
  void MarkTraffic(float selfVz, float shieldedSeconds);
  int PathValue(int step, int cell) const;
  // shieldedSeconds: how long a super boost still turns contacts into wrecks.
  float ChooseTarget(float selfX, float selfVz, float shieldedSeconds);
  void SteerTowards(float targetX, const engine::Vec3& self, const engine::Vec3& velocity);
  void Hold(engine::Key key);

  std::vector<float> lanes_;
  std::vector<SeenCar> seen_;
  std::vector<Track> tracks_;  // per pooled car
  // Grid of planSteps + 1 moments by cells across the road, row-major by moment.
  std::vector<uint8_t> blocked_;
  std::vector<uint8_t> beside_;  // a car passes close beside without touching
  std::vector<uint8_t> risky_;   // a car would be there if it began a lane change now
  std::vector<int> value_;       // best path from here: clear steps × 1000 + near misses
  int cells_ = 0;
  engine::Ref<engine::Rigidbody> car_;
  engine::Key held_ = engine::Key::None;
  float targetX_ = 0.0f;
  float roadLeft_ = 0.0f;
  float roadRight_ = 0.0f;
};
