#include "game/app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/world/Strada_TrafficCar.h"
#include "game/world/Strada_TrafficPooling.h"

using engine::Key;
using engine::Vec3;

namespace {
constexpr float kNearMissReach = 50.0f;  // metres ahead a car beside our lane is worth aiming past
constexpr int kUnknown = -2;
constexpr float kDriftNoticed = 0.3f;  // m/s sideways that show a car is changing lanes
}  // namespace

void Autopilot::OnDisable() { Hold(Key::None); }

int Autopilot::LaneOf(float x) const {
  int best = 0;
  for (int i = 1; i < static_cast<int>(lanes_.size()); ++i) {
    if (std::fabs(lanes_[static_cast<size_t>(i)] - x) < std::fabs(lanes_[static_cast<size_t>(best)] - x)) best = i;
  }
  return best;
}

void Autopilot::See(const Vec3& self) {
  lanes_.clear();
  seen_.clear();
  Strada_TrafficPooling* pool = Strada_TrafficPooling::Instance();
  if (!pool) return;
  for (const engine::Transform* line : pool->lines) {
    if (line) lanes_.push_back(line->position().x);
  }
  laneHalfWidth_ = lanes_.size() > 1 ? 0.5f * std::fabs(lanes_[1] - lanes_[0]) : 2.0f;
  // Motion as seen from frame to frame: traffic slides between lanes by moving, not by velocity.
  const float dt = engine::Engine::Get().clock().deltaTime();
  lastSeen_.resize(pool->_trafficCars.size(), Vec3(std::numeric_limits<float>::quiet_NaN()));
  for (size_t i = 0; i < pool->_trafficCars.size(); ++i) {
    const Strada_TrafficCar* car = pool->_trafficCars[i].get();
    if (!car || !car->gameObject().activeInHierarchy()) continue;
    const Vec3 p = car->transform().position();
    const Vec3 last = std::exchange(lastSeen_[i], p);
    if (p.z < self.z - lookBehind || p.z > self.z + lookAhead) continue;
    const bool tracked = dt > 0.0f && std::isfinite(last.x) && glm::length(p - last) < 5.0f;
    const Vec3 v = tracked ? (p - last) / dt : (car->rigid ? car->rigid->velocity() : Vec3(0.0f));
    const float halfLength = car->bodyCollider ? 0.5f * car->bodyCollider->size().z : carHalfLength;
    seen_.push_back({p.x, p.z, v.x, v.z, halfLength});
  }
}

bool Autopilot::InLane(float x, int lane) const {
  // A car changing lanes already blocks the lane it moves into.
  return std::fabs(x - lanes_[static_cast<size_t>(lane)]) < laneHalfWidth_ + carHalfWidth;
}

// Where a car sliding across will be after t seconds: it goes on to the next lane centre.
float Autopilot::DriftedX(const SeenCar& car, float t) const {
  if (std::fabs(car.vx) < kDriftNoticed) return car.x;
  float towards = car.x;
  for (float centre : lanes_) {
    const bool ahead = car.vx > 0.0f ? centre > car.x + 0.1f : centre < car.x - 0.1f;
    if (ahead && (towards == car.x || std::fabs(centre - car.x) < std::fabs(towards - car.x))) towards = centre;
  }
  return engine::MoveTowards(car.x, towards, std::fabs(car.vx) * t);
}

bool Autopilot::Occupied(int lane, int step, const Vec3& self, float selfVz) const {
  const float t = static_cast<float>(step) * planStep;
  for (const SeenCar& car : seen_) {
    if (!InLane(DriftedX(car, t), lane)) continue;
    const float ahead = car.z - self.z + (car.vz - selfVz) * t;
    if (std::fabs(ahead) < car.halfLength + carHalfLength + safetyGap) return true;
  }
  return false;
}

int Autopilot::ChangeSteps() const {
  return std::max(1, static_cast<int>(std::ceil(2.0f * laneHalfWidth_ / laneChangeSpeed / planStep)));
}

// How many steps of the plan the car can stay clear from (lane, step) on, at best.
int Autopilot::Survive(int lane, int step, const Vec3& self, float selfVz, std::vector<int>& memo) const {
  if (step >= planSteps) return planSteps;
  int& known = memo[static_cast<size_t>(step * static_cast<int>(lanes_.size()) + lane)];
  if (known != kUnknown) return known;
  int best = step;
  if (!Occupied(lane, step + 1, self, selfVz)) best = std::max(best, Survive(lane, step + 1, self, selfVz, memo));
  for (int to : {lane - 1, lane + 1}) {
    if (to < 0 || to >= static_cast<int>(lanes_.size())) continue;
    const int end = std::min(planSteps, step + ChangeSteps());
    const int clearedAt = ClearChange(lane, to, step, end, self, selfVz);
    best = std::max(best, clearedAt > end ? Survive(to, end, self, selfVz, memo) : clearedAt - 1);
  }
  known = best;
  return best;
}

// The first step of a lane change from `step` to `end` that hits traffic (end + 1 when none
// does): the car leaves its lane half way through and is in the new one from the start.
int Autopilot::ClearChange(int from, int to, int step, int end, const Vec3& self, float selfVz) const {
  const int halfWay = step + (end - step + 1) / 2;
  for (int s = step + 1; s <= end; ++s) {
    if (Occupied(to, s, self, selfVz) || (s <= halfWay && Occupied(from, s, self, selfVz))) return s;
  }
  return end + 1;
}

Autopilot::Plan Autopilot::Evaluate(int from, int to, const Vec3& self, float selfVz, std::vector<int>& memo) const {
  Plan plan;
  plan.nearMiss = NearMissChance(to, self);
  if (to == from) {
    plan.survived = Occupied(from, 1, self, selfVz) ? 0 : Survive(from, 1, self, selfVz, memo);
    return plan;
  }
  const int end = std::min(planSteps, ChangeSteps());
  const int clearedAt = ClearChange(from, to, 0, end, self, selfVz);
  plan.survived = clearedAt > end ? Survive(to, end, self, selfVz, memo) : clearedAt - 1;
  return plan;
}

bool Autopilot::NearMissChance(int lane, const Vec3& self) const {
  for (const SeenCar& car : seen_) {
    const int carLane = LaneOf(car.x);
    if (std::abs(carLane - lane) == 1 && car.z > self.z && car.z - self.z < kNearMissReach) return true;
  }
  return false;
}

int Autopilot::NearestCarLane(const Vec3& self) const {
  int lane = -1;
  float nearest = lookAhead;
  for (const SeenCar& car : seen_) {
    const float ahead = car.z - self.z;
    if (ahead > car.halfLength && ahead < nearest) {
      nearest = ahead;
      lane = LaneOf(car.x);
    }
  }
  return lane;
}

void Autopilot::ChooseLane(const Vec3& self, float selfVz, bool boosting) {
  const int current = LaneOf(self.x);
  if (targetLane_ < 0 || targetLane_ >= static_cast<int>(lanes_.size())) targetLane_ = current;
  if (boosting) {
    // Rammed traffic is wrecked during a super boost and pays seconds: go for the nearest car.
    if (const int lane = NearestCarLane(self); lane >= 0) targetLane_ = lane;
    return;
  }
  // Plan from the lane the car heads for once it is within reach of it, so a lane change
  // under way is not undone by the lane the car happens to be over.
  const int from = std::fabs(self.x - lanes_[static_cast<size_t>(targetLane_)]) < laneHalfWidth_ ? targetLane_ : current;
  memo_.assign(static_cast<size_t>(planSteps * static_cast<int>(lanes_.size())), kUnknown);
  // Staying is preferred while the lane is clear for the whole plan; once trouble shows up
  // ahead, a lane change that does as well is taken now rather than at the last moment.
  const bool trouble = Evaluate(from, from, self, selfVz, memo_).survived < planSteps;
  int best = from;
  int bestScore = -1;
  for (int to : {from, from - 1, from + 1}) {
    if (to < 0 || to >= static_cast<int>(lanes_.size())) continue;
    const Plan plan = Evaluate(from, to, self, selfVz, memo_);
    // Survive longest; then keep beside traffic for near misses; then stay put or act early.
    const bool preferred = (to == from) != trouble;
    const int score = plan.survived * 4 + (plan.nearMiss ? 2 : 0) + (preferred ? 1 : 0);
    if (score > bestScore) {
      best = to;
      bestScore = score;
    }
  }
  targetLane_ = best;
}

void Autopilot::SteerTowards(float targetX, const Vec3& self, const Vec3& velocity) {
  const float wantedDrift = std::clamp(steerGain * (targetX - self.x), -maxDrift, maxDrift);
  const float error = wantedDrift - velocity.x;
  if (error > steerDeadband) {
    Hold(Key::RightArrow);
  } else if (error < -steerDeadband) {
    Hold(Key::LeftArrow);
  } else {
    Hold(Key::None);
  }
}

void Autopilot::Hold(Key key) {
  if (key == held_) return;
  engine::Input* input = engine::Input::Current();
  if (!input) return;
  if (held_ != Key::None) input->Queue(engine::InputEvent::KeyUp(held_));
  if (key != Key::None) input->Queue(engine::InputEvent::KeyDown(key));
  held_ = key;
}

void Autopilot::Update() {
  if (!car_) {
    if (auto* controller = engine::VehicleController::PlayerVehicle()) car_ = controller->rigidbody();
  }
  const Strada_GamePlayHandler* handler = Strada_GamePlayHandler::Instance();
  engine::Rigidbody* body = car_.get();
  if (!body || !handler || !handler->gameStarted) {
    Hold(Key::None);
    return;
  }
  const Vec3 self = body->position();
  const Vec3 velocity = body->velocity();
  See(self);
  if (lanes_.empty()) return;
  const bool boosting = GameManager::Instance && GameManager::Instance->playerSuperBoost;
  ChooseLane(self, velocity.z, boosting);
  SteerTowards(lanes_[static_cast<size_t>(targetLane_)], self, velocity);
}
