#include "game/session/Autopilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>

#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/world/Strada_TrafficCar.h"
#include "game/world/Strada_TrafficPooling.h"
#include "game/world/TrafficLanes.h"
#include "game/core/WorldLayers.h"

using engine::Key;
using engine::Vec3;

namespace {
constexpr float kDriftNoticed = 0.3f;  // m/s sideways that show a car is changing lanes
constexpr float kRelocated = 5.0f;     // metres a car jumps when the pool places it again
constexpr float kRamMargin = 0.5f;     // seconds of boost a ram must leave to spare
constexpr uint8_t kRamWorth = 60;      // path value of a step that rams a car in a boost
constexpr float kBarrierSight = 20.0f;  // metres it looks sideways for the road's barriers
constexpr float kYawSettling = 0.08f;  // seconds the car keeps turning after a key is let go
constexpr float kCrossingSight = 100.0f;  // seconds a thing crossing the road is expected to keep going
constexpr float kPrizeMargin = 0.3f;   // metres of overlap that make sure of a pickup
constexpr float kBrakingNoticed = 1.0f;  // m/s² of lost speed that show a car is braking
constexpr float kHardBraking = 10.0f;    // m/s² a braking car is expected to keep to
constexpr float kAskew = 0.1f;           // sideways part of a car's heading that shows it was knocked
constexpr int kNotPooled = -1;           // id of a car seen by the lookout (crossing the road)
constexpr int kLookEvery = 3;            // steps between looks for pickups and hazards
constexpr uint64_t kWanderStream = 0x9e3779b97f4a7c15ull;  // keeps the wander apart from the world's draws
}  // namespace

void Autopilot::OnDisable() { Hold(Key::None); }

void Autopilot::Drive(const AutopilotProfile& profile) {
  profile_ = profile;
  lookAhead = profile.lookAhead;
  steerDeadband = profile.steerDeadband;
}

// A driver who reacts late plans on the traffic as it was a moment ago, carried on as each car
// was moving then: a car that began to brake or change lanes since is noticed only later.
void Autopilot::RecallLate(double now, float selfZ) {
  const float step = std::max(engine::Engine::Get().clock().fixedDeltaTime(), 0.001f);
  const size_t slots = static_cast<size_t>(std::ceil(profile_.reactionSeconds / step)) + 1;
  if (sightings_.size() < slots) sightings_.resize(slots);
  newestSighting_ = (newestSighting_ + 1) % sightings_.size();
  Sighting& latest = sightings_[newestSighting_];
  latest.time = now;
  latest.selfZ = selfZ;
  latest.cars.assign(seen_.begin(), seen_.end());
  const Sighting* recalled = &latest;
  for (const Sighting& sighting : sightings_) {
    const bool inTime = sighting.time >= 0.0 && now - sighting.time <= profile_.reactionSeconds + 1e-6;
    if (inTime && sighting.time < recalled->time) recalled = &sighting;
  }
  const float late = static_cast<float>(now - recalled->time);
  seen_.clear();
  for (SeenCar car : recalled->cars) {
    car.x = DriftedX(car, late);
    car.ahead += TravelledZ(car.vz, car.slowing, late) - (selfZ - recalled->selfZ);
    seen_.push_back(car);
  }
}

// The line a player steers for strays slowly about the one they mean: a random walk pulled
// back towards it, of the profile's spread.
void Autopilot::WanderAim(float seconds) {
  if (profile_.aimWander <= 0.0f) return;
  if (!wanderSeeded_) {
    engine::Engine& engine = engine::Engine::Get();
    wander_.Seed((engine.config().seed ^ kWanderStream) + engine.clock().frameCount());
    wanderSeeded_ = true;
  }
  const float keep = std::exp(-seconds / profile_.aimWanderSeconds);
  aim_ = aim_ * keep + profile_.aimWander * std::sqrt(1.0f - keep * keep) * Gaussian();
}

float Autopilot::Gaussian() {
  const float u = std::max(wander_.Value(), 1e-7f);
  const float v = wander_.Value();
  return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}

void Autopilot::See(const Vec3& self, float selfVz) {
  lanes_.clear();
  seen_.clear();
  Strada_TrafficPooling* pool = Strada_TrafficPooling::Instance();
  if (!pool) return;
  for (const engine::Transform* line : pool->lines) {
    if (line) lanes_.push_back(line->position().x);
  }
  if (lanes_.empty()) return;
  const auto [minLane, maxLane] = std::minmax_element(lanes_.begin(), lanes_.end());
  const float laneHalfWidth = lanes_.size() > 1 ? 0.5f * std::fabs(lanes_[1] - lanes_[0]) : 2.0f;
  lanesLeft_ = *minLane - laneHalfWidth + carHalfWidth;
  lanesRight_ = *maxLane + laneHalfWidth - carHalfWidth;
  // The barriers are looked for only when a plan is due: the plan takes the road's edges as
  // they are where the car is, for all its moments ahead.
  const bool planDue = plannedAt_ < 0.0 || stepsOnPlan_ + 1 >= replanSteps;
  if (planDue) SeeRoadEdges(self);
  // Motion as seen on screen: traffic slides between lanes by moving, not by velocity. Cars
  // only move on physics steps, and a frame may have none, so motion is measured over the
  // game time between two sightings that differ rather than over one frame.
  const double now = engine::Engine::Get().clock().fixedTime();
  tracks_.resize(pool->_trafficCars.size());
  for (size_t i = 0; i < pool->_trafficCars.size(); ++i) {
    const Strada_TrafficCar* car = pool->_trafficCars[i].get();
    if (!car || !car->gameObject().activeInHierarchy() || car->playerDidCollide) continue;  // wrecks fly off
    const Vec3 p = car->transform().position();
    const Vec3 v = Follow(tracks_[i], p, now, car->rigid ? car->rigid->velocity() : Vec3(0.0f));
    const float ahead = p.z - self.z;
    if (ahead < -lookBehind || ahead > lookAhead) continue;
    // The box it takes up on the road: a car knocked askew is wider than its own width.
    const Vec3 half = car->bodyCollider ? car->bodyCollider->bounds().extents : Vec3(carHalfWidth, 0.0f, carHalfLength);
    // A car seen braking may be coming to a stop: knocked cars lose their speed fast, and slew.
    const bool braking = tracks_[i].slowing > kBrakingNoticed;
    const bool askew = std::fabs(car->transform().forward().x) > kAskew;
    const float slowing = braking ? std::max(tracks_[i].slowing, kHardBraking) : tracks_[i].slowing;
    SeenCar seen{static_cast<int>(i), p.x, ahead, v.x, v.z, slowing, half.z, half.x, p.x, p.x, car->changeSpeed, StopX(p.x, v.x),
                 braking || askew ? knockedMargin : 0.0f};
    if (car->doChangeLanes) MayReach(seen);
    seen_.push_back(seen);
  }
  SeePickupsAndHazards(self, selfVz, planDue);
}

// Crossing cars are traffic that does not keep to the lanes; the rest stands still.
// The pickups and hazards are looked for every few steps (and for every plan due); in
// between they go on as last seen.
void Autopilot::SeePickupsAndHazards(const Vec3& self, float selfVz, bool planDue) {
  if (planDue || ++stepsCoasted_ >= kLookEvery) {
    lookout_.Look(self, lookBehind, lookAhead);
    stepsCoasted_ = 0;
  } else {
    lookout_.Coast(selfVz, engine::Engine::Get().clock().fixedDeltaTime());
  }
  for (const RoadLookout::Thing& t : lookout_.things()) {
    if (t.role != SightRole::Car) continue;
    seen_.push_back({kNotPooled, t.x, t.ahead, t.vx, t.vz, 0.0f, t.halfLength, t.halfWidth, t.x, t.x, 0.0f, t.x + t.vx * kCrossingSight, 0.0f});
  }
}

// A car sliding across the lanes stops at the next lane centre; one sliding off the outer lane
// (knocked, not changing lanes) may go on to the barrier.
float Autopilot::StopX(float x, float vx) const {
  if (std::fabs(vx) < kDriftNoticed) return x;
  float towards = vx > 0.0f ? roadRight_ : roadLeft_;
  for (float centre : lanes_) {
    const bool ahead = vx > 0.0f ? centre > x + 0.1f : centre < x - 0.1f;
    if (ahead && std::fabs(centre - x) < std::fabs(towards - x)) towards = centre;
  }
  return towards;
}

// How far the car's centre may go on one side (-1 left, 1 right), as far as the barrier: the
// shoulder before it is free of traffic. Rails differ in height, so it looks low and high.
// Nothing when no barrier is in sight.
std::optional<float> Autopilot::BarrierEdge(const Vec3& self, float side) const {
  constexpr uint32_t kBarriers = WorldLayers::Bit(WorldLayers::kSolidRoad) | WorldLayers::Bit(WorldLayers::kSolidRoadBlocking);
  float nearest = kBarrierSight;
  for (float height : {0.3f, 0.65f}) {
    engine::RaycastHit hit;
    const Vec3 from(self.x, height, self.z);
    if (engine::Physics::Raycast(from, Vec3(side, 0.0f, 0.0f), hit, kBarrierSight, kBarriers, engine::QueryTriggers::Ignore)) {
      nearest = std::min(nearest, hit.distance);
    }
  }
  if (nearest >= kBarrierSight) return std::nullopt;
  return self.x + side * (nearest - barrierMargin - carHalfWidth);
}

// Where a gap opens in the barrier (a junction's side road) the shoulder goes on as it was, so
// the edge seen last holds; without any, the lanes' edge. The car is always on the road it plans.
void Autopilot::SeeRoadEdges(const Vec3& self) {
  if (const std::optional<float> left = BarrierEdge(self, -1.0f)) barrierLeft_ = *left;
  if (const std::optional<float> right = BarrierEdge(self, 1.0f)) barrierRight_ = *right;
  roadLeft_ = std::min({lanesLeft_, barrierLeft_.value_or(lanesLeft_), self.x});
  roadRight_ = std::max({lanesRight_, barrierRight_.value_or(lanesRight_), self.x});
}

Vec3 Autopilot::Follow(Track& track, const Vec3& position, double now, const Vec3& fallback) {
  const bool continuous = track.seen && glm::length(position - track.position) < kRelocated;
  const bool moved = position != track.position;
  if (!continuous) {
    track.velocity = fallback;
    track.slowing = 0.0f;
  } else if (moved && now > track.time) {
    const float elapsed = static_cast<float>(now - track.time);
    const Vec3 velocity = (position - track.position) / elapsed;
    // Braking shows as speed lost between sightings; smoothed, as single steps are noisy.
    const float slowing = std::max(0.0f, (track.velocity.z - velocity.z) / elapsed);
    track.slowing = 0.5f * (track.slowing + slowing);
    track.velocity = velocity;
  }
  if (!continuous || moved) {
    track.position = position;
    track.time = now;
  }
  track.seen = true;
  return track.velocity;
}

// A car keeping its lane may start a change any moment, towards the lanes its carriageway's
// rule allows; one already sliding across is followed as it goes.
void Autopilot::MayReach(SeenCar& car) const {
  if (std::fabs(car.vx) >= kDriftNoticed) return;
  const int count = static_cast<int>(lanes_.size());
  const int lane = TrafficLanes::Nearest(lanes_, car.x);
  for (float roll : {0.0f, 1.0f}) {
    const float centre = lanes_[static_cast<size_t>(TrafficLanes::ChangeTarget(count, lane, roll))];
    car.reachLeft = std::min(car.reachLeft, centre);
    car.reachRight = std::max(car.reachRight, centre);
  }
}

// How far along the road a car gets in t seconds, braking to a stop if it is braking.
float Autopilot::TravelledZ(float vz, float slowing, float t) {
  if (slowing <= 0.0f || vz <= 0.0f) return vz * t;
  const float stopsAfter = vz / slowing;
  const float moving = std::min(t, stopsAfter);
  return vz * moving - 0.5f * slowing * moving * moving;
}

// Where a car sliding across will be after t seconds.
float Autopilot::DriftedX(const SeenCar& car, float t) const {
  if (std::fabs(car.vx) < kDriftNoticed) return car.x;
  return engine::MoveTowards(car.x, car.stopX, std::fabs(car.vx) * t);
}

float Autopilot::CellX(int cell) const { return roadLeft_ + static_cast<float>(cell) * cellWidth_; }

std::pair<int, int> Autopilot::CellSpan(float fromX, float toX) const {
  // A place more either side, so rounding never drops one the exact test would keep.
  const int first = static_cast<int>(std::floor((fromX - roadLeft_) / cellWidth_)) - 1;
  const int last = static_cast<int>(std::ceil((toX - roadLeft_) / cellWidth_)) + 1;
  return {std::max(first, 0), std::min(last, cells_ - 1)};
}

void Autopilot::MarkTraffic(float selfVz, float shieldedSeconds) {
  cellWidth_ = sideAcceleration * planStep * planStep;
  cells_ = std::max(1, static_cast<int>(std::floor((roadRight_ - roadLeft_) / cellWidth_)) + 1);
  const size_t size = static_cast<size_t>((planSteps + 1) * cells_);
  blocked_.assign(size, 0);
  beside_.assign(size, 0);
  risky_.assign(size, 0);
  prize_.assign(size, 0);
  bump_.assign(size, 0);
  // The shoulder has no near misses; oncoming cars close at twice the speed and come out of
  // the distance the driver cannot see.
  const bool twoWay = GameManager::Instance && GameManager::Instance->twoWay;
  placeCost_.resize(static_cast<size_t>(cells_));
  for (int cell = 0; cell < cells_; ++cell) {
    const float x = CellX(cell);
    const bool onShoulder = x < lanesLeft_ || x > lanesRight_;
    const bool oncomingSide = twoWay && x < carHalfWidth;
    placeCost_[static_cast<size_t>(cell)] = (onShoulder ? shoulderCost : 0) + (oncomingSide ? oncomingCost : 0);
  }
  for (int step = 1; step <= planSteps; ++step) {
    const float t = static_cast<float>(step) * planStep;
    uint8_t* blockedRow = &blocked_[static_cast<size_t>(step * cells_)];
    uint8_t* besideRow = &beside_[static_cast<size_t>(step * cells_)];
    uint8_t* riskyRow = &risky_[static_cast<size_t>(step * cells_)];
    const bool shielded = t < shieldedSeconds;
    for (const SeenCar& car : seen_) {
      const float ahead = car.ahead + TravelledZ(car.vz, car.slowing, t) - selfVz * t;
      if (std::fabs(ahead) >= car.halfLength + carHalfLength + safetyGap) continue;
      const float side = carHalfWidth + car.halfWidth + sideMargin + car.wary;
      const float carX = DriftedX(car, t);
      const float reach = car.changeSpeed * t;
      const float left = std::max(car.reachLeft, carX - reach);
      const float right = std::min(car.reachRight, carX + reach);
      // Only the places some mark can reach (within reach of the car, or of either end of the
      // span it may change lanes over); the test below decides each of them.
      const float besideReach = std::max(side, car.halfWidth + nearMissRay);
      const auto [first, last] = CellSpan(std::min({carX - besideReach, left - side, right - side}),
                                          std::max({carX + besideReach, left + side, right + side}));
      for (int cell = first; cell <= last; ++cell) {
        const float cellX = CellX(cell);
        const float across = std::fabs(cellX - carX);
        const float acrossReach = cellX < left ? left - cellX : (cellX > right ? cellX - right : 0.0f);
        if (across < side) {
          // In a super boost a car in the way is a wreck that pays, not a crash.
          if (shielded) {
            besideRow[cell] = kRamWorth;
          } else {
            blockedRow[cell] = 1;
          }
        } else if (shielded) {
          continue;
        } else if (acrossReach < side) {
          riskyRow[cell] = 1;
        } else if (across < car.halfWidth + nearMissRay) {
          besideRow[cell] = std::max(besideRow[cell], nearMissWorth);
        }
      }
    }
  }
}

void Autopilot::MarkStill(float selfVz, bool boosting) {
  for (int step = 1; step <= planSteps; ++step) {
    for (const RoadLookout::Thing& thing : lookout_.things()) {
      if (thing.role != SightRole::Car) MarkThing(thing, step, selfVz, boosting);
    }
  }
}

// A pickup counts where the car would touch it; a wall and a loose object where it would come
// too close.
void Autopilot::MarkThing(const RoadLookout::Thing& thing, int step, float selfVz, bool boosting) {
  if (thing.role == SightRole::Bump && boosting) return;  // a boosting car flings it away
  const float t = static_cast<float>(step) * planStep;
  const float ahead = thing.ahead + thing.vz * t - selfVz * t;
  const bool prize = thing.role == SightRole::Prize;
  const float gap = prize ? 0.0f : safetyGap;
  if (std::fabs(ahead) >= thing.halfLength + carHalfLength + gap) return;
  const float side = thing.halfWidth + carHalfWidth + (prize ? -kPrizeMargin : sideMargin);
  const size_t row = static_cast<size_t>(step * cells_);
  const auto [first, last] = CellSpan(thing.x - side, thing.x + side);
  for (int cell = first; cell <= last; ++cell) {
    if (std::fabs(CellX(cell) - thing.x) >= side) continue;
    const size_t at = row + static_cast<size_t>(cell);
    if (prize) {
      prize_[at] = prizeWorth;
    } else if (thing.role == SightRole::Bump) {
      bump_[at] = 1;
    } else {
      blocked_[at] = 1;
    }
  }
}

// On a two-way road a car may come towards it out of the distance it cannot see: the oncoming
// carriageway counts as taken from the moment such a car would get there.
void Autopilot::MarkUnseenOncoming(float selfVz) {
  const GameManager* manager = GameManager::Instance;
  if (!manager || !manager->twoWay) return;
  const float closing = std::max(1.0f, selfVz + static_cast<float>(manager->trafficSpeed));
  const int firstUnseen = static_cast<int>(std::ceil(lookAhead / closing / planStep));
  for (int step = std::max(1, firstUnseen); step <= planSteps; ++step) {
    uint8_t* blockedRow = &blocked_[static_cast<size_t>(step * cells_)];
    for (int cell = 0; cell < cells_ && CellX(cell) < carHalfWidth; ++cell) blockedRow[cell] = 1;
  }
}

// Backwards over the plan: a state's value is its best next state's; a blocked place ends the
// path one step before it, and so does running out of road.
void Autopilot::ValuePaths() {
  const int cells = cells_;
  // Every state from the first moment on is written before it is read; the moment the car is
  // in now is never valued.
  value_.resize(static_cast<size_t>((planSteps + 1) * (2 * driftLevels + 1) * cells));
  worth_.resize(static_cast<size_t>(cells));
  for (int step = planSteps; step >= 1; --step) {
    WorthOfPlaces(step);
    for (int drift = -driftLevels; drift <= driftLevels; ++drift) ValueRow(step, drift);
  }
}

// One drift at one step: each place takes the best value among the next step's drifts it may
// change to, from the place that drift moves it to, then what passing it is worth.
void Autopilot::ValueRow(int step, int drift) {
  const int cells = cells_;
  float* row = &value_[static_cast<size_t>(StateIndex(step, 0, drift))];
  const uint8_t* blocked = &blocked_[static_cast<size_t>(step * cells)];
  const float* worth = worth_.data();
  const float blockedValue = static_cast<float>((step - 1) * 1000);
  const float endValue = static_cast<float>(step * 1000);
  const auto settle = [&](int cell, float best) {
    const float value = (best < 0.0f ? endValue : best) + worth[cell];
    row[cell] = blocked[cell] ? blockedValue : value;
  };
  if (step == planSteps) {
    for (int cell = 0; cell < cells; ++cell) settle(cell, static_cast<float>(planSteps * 1000));
    return;
  }
  // The next rows, each read at the place its drift moves to (a drift at the end of the range
  // has two; the first stands in for the third). Where every one lies on the road the loop
  // has no tests; at the edges a place off the road counts for nothing.
  const int firstNext = std::max(-driftLevels, drift - 1);
  const int lastNext = std::min(driftLevels, drift + 1);
  const float* next[3];
  int count = 0;
  for (int n = firstNext; n <= lastNext; ++n) next[count++] = &value_[static_cast<size_t>(StateIndex(step + 1, 0, n))] + n;
  if (count == 2) next[2] = next[0];
  const int inFrom = std::max(0, -firstNext);
  const int inTo = std::min(cells, cells - lastNext);
  for (int cell = inFrom; cell < inTo; ++cell) settle(cell, std::max({next[0][cell], next[1][cell], next[2][cell]}));
  const auto edge = [&](int cell) {
    float best = -1.0f;
    for (int n = firstNext; n <= lastNext; ++n) {
      if (cell + n >= 0 && cell + n < cells) best = std::max(best, next[n - firstNext][cell]);
    }
    settle(cell, best);
  };
  for (int cell = 0; cell < std::min(inFrom, cells); ++cell) edge(cell);
  for (int cell = std::max(inTo, inFrom); cell < cells; ++cell) edge(cell);
}

// What passing each place at this step adds to a path: near misses and rams, less risks.
void Autopilot::WorthOfPlaces(int step) {
  const size_t row = static_cast<size_t>(step * cells_);
  for (int cell = 0; cell < cells_; ++cell) {
    const size_t at = row + static_cast<size_t>(cell);
    worth_[static_cast<size_t>(cell)] = static_cast<float>(beside_[at] + prize_[at] - (risky_[at] ? riskCost : 0) -
                                                            (bump_[at] ? bumpCost : 0) - placeCost_[static_cast<size_t>(cell)]);
  }
}

void Autopilot::MakePlan(float selfVz, float shieldedSeconds) {
  MarkTraffic(selfVz, shieldedSeconds);
  MarkStill(selfVz, shieldedSeconds > 0.0f);
  MarkUnseenOncoming(selfVz);
  ValuePaths();
  plannedCars_.assign(seen_.begin(), seen_.end());
  plannedThings_.assign(lookout_.things().begin(), lookout_.things().end());
  plannedSelfVz_ = selfVz;
  plannedShielded_ = shieldedSeconds > 0.0f;
  const float edges[4] = {roadLeft_, roadRight_, lanesLeft_, lanesRight_};
  std::copy(std::begin(edges), std::end(edges), plannedEdges_);
  stepsOnPlan_ = 0;
}

bool Autopilot::GoesAsPlanned(float selfVz, bool shielded, float elapsed) const {
  if (stepsOnPlan_ >= replanSteps || shielded != plannedShielded_) return false;
  // The places across the road are laid out from its edges.
  const float edges[4] = {roadLeft_, roadRight_, lanesLeft_, lanesRight_};
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(edges[i] - plannedEdges_[i]) > 0.5f * cellWidth_) return false;
  }
  return CarsAsPlanned(selfVz, elapsed) && ThingsAsPlanned(selfVz, elapsed);
}

// Both lists are in pool order: a car the plan could meet must be in both, and where the plan
// put it; one that comes or goes out of the plan's reach counts as much as one that strays.
bool Autopilot::CarsAsPlanned(float selfVz, float elapsed) const {
  auto was = plannedCars_.begin();
  for (const SeenCar& car : seen_) {
    if (car.id == kNotPooled) continue;  // crossing cars: with the lookout's things
    for (; was != plannedCars_.end() && was->id < car.id; ++was) {
      if (WithinPlan(was->ahead, was->vz, was->slowing, was->halfLength, plannedSelfVz_, planSteps)) return false;
    }
    const bool known = was != plannedCars_.end() && was->id == car.id;
    const bool within = WithinPlan(car.ahead, car.vz, car.slowing, car.halfLength, selfVz, planSteps);
    if (!known) {
      if (within) return false;
      continue;
    }
    const SeenCar& planned = *was++;
    if (!within && !WithinPlan(planned.ahead, planned.vz, planned.slowing, planned.halfLength, plannedSelfVz_, planSteps)) continue;
    const float plannedAhead = planned.ahead + TravelledZ(planned.vz, planned.slowing, elapsed) - plannedSelfVz_ * elapsed;
    if (!Foreseen(car.x, car.ahead, DriftedX(planned, elapsed), plannedAhead) || car.wary != planned.wary) return false;
  }
  for (; was != plannedCars_.end(); ++was) {
    if (was->id != kNotPooled && WithinPlan(was->ahead, was->vz, was->slowing, was->halfLength, plannedSelfVz_, planSteps)) return false;
  }
  return true;
}

// Pickups, hazards and crossing cars: each one the plan could meet now was foreseen there, and
// as many of them as the plan knew.
bool Autopilot::ThingsAsPlanned(float selfVz, float elapsed) const {
  const auto within = [this](const RoadLookout::Thing& t, float vz) { return WithinPlan(t.ahead, t.vz, 0.0f, t.halfLength, vz, planSteps); };
  int plannedWithin = 0;
  for (const RoadLookout::Thing& planned : plannedThings_) plannedWithin += within(planned, plannedSelfVz_) ? 1 : 0;
  int seenWithin = 0;
  for (const RoadLookout::Thing& thing : lookout_.things()) {
    if (!within(thing, selfVz)) continue;
    ++seenWithin;
    const bool foreseen = std::any_of(plannedThings_.begin(), plannedThings_.end(), [&](const RoadLookout::Thing& planned) {
      const float plannedX = planned.x + planned.vx * elapsed;
      const float plannedAhead = planned.ahead + (planned.vz - plannedSelfVz_) * elapsed;
      return planned.role == thing.role && Foreseen(thing.x, thing.ahead, plannedX, plannedAhead);
    });
    if (!foreseen) return false;
  }
  return seenWithin == plannedWithin;
}

bool Autopilot::WithinPlan(float ahead, float vz, float slowing, float halfLength, float selfVz, int steps) const {
  const float reach = halfLength + carHalfLength + safetyGap;
  for (int step = 0; step <= steps; ++step) {
    const float t = static_cast<float>(step) * planStep;
    if (std::fabs(ahead + TravelledZ(vz, slowing, t) - selfVz * t) < reach) return true;
  }
  return false;
}

bool Autopilot::Foreseen(float x, float ahead, float plannedX, float plannedAhead) const {
  return std::fabs(x - plannedX) <= foreseenAcross && std::fabs(ahead - plannedAhead) <= foreseenAlong;
}

// The plan's moments are a plan step apart from when it was made: between them the car is
// taken on to the next moment as it drifts, so it keeps the plan's time, not a late copy of it.
float Autopilot::FollowPlan(float selfX, float selfVx, float elapsed) const {
  const int lead = std::min(steerLead, planSteps);
  const int from = std::clamp(static_cast<int>(std::ceil(elapsed / planStep - 1e-3f)), 0, planSteps - lead);
  const float untilMoment = std::max(0.0f, static_cast<float>(from) * planStep - elapsed);
  const float driftStep = sideAcceleration * planStep;
  PlanState state{std::clamp(static_cast<int>(std::lround((selfX + selfVx * untilMoment - roadLeft_) / cellWidth_)), 0, cells_ - 1),
                  std::clamp(static_cast<int>(std::lround(selfVx / driftStep)), -driftLevels, driftLevels)};
  for (int step = from; step < from + lead; ++step) KeepOnBestPlan(step, state);
  return CellX(state.cell);
}

// Without the pull towards the last choice the car dithers between dodging left and right and
// does neither.
void Autopilot::KeepOnBestPlan(int step, PlanState& state) const {
  const PlanState from = state;
  float bestScore = 0.0f;
  bool found = false;
  for (int drift = std::max(-driftLevels, from.drift - 1); drift <= std::min(driftLevels, from.drift + 1); ++drift) {
    const int cell = from.cell + drift;
    if (cell < 0 || cell >= cells_) continue;
    const float score = value_[static_cast<size_t>(StateIndex(step + 1, cell, drift))] - commitment * std::fabs(CellX(cell) - targetX_);
    if (!found || score > bestScore) {
      found = true;
      bestScore = score;
      state = {cell, drift};
    }
  }
}

// The car drifts the way it points and the steering keys turn it, still turning for a moment
// after a key is let go: so it steers for the heading that gives the wanted drift, judged
// where the heading will settle.
void Autopilot::SteerTowards(float targetX, const Vec3& self, const engine::Rigidbody& body) {
  const float lead = static_cast<float>(steerLead) * planStep;
  const float maxDrift = sideAcceleration * planStep * static_cast<float>(driftLevels);
  const float wantedDrift = std::clamp((targetX - self.x) / lead, -maxDrift, maxDrift);
  const Vec3 velocity = body.velocity();
  const float speed = std::max(velocity.z, 1.0f);
  const float wantedHeading = std::asin(std::clamp(wantedDrift / speed, -0.5f, 0.5f));
  const Vec3 forward = body.transform().forward();
  const float settled = std::atan2(forward.x, forward.z) + body.angularVelocity().y * kYawSettling;
  const float error = wantedHeading - settled;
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

void Autopilot::Awake() {
  // Room up front for a busy, wide road, so driving allocates nothing once under way.
  constexpr size_t kCars = 128;
  constexpr size_t kCells = 256;
  lanes_.reserve(16);
  seen_.reserve(kCars);
  plannedCars_.reserve(kCars);
  tracks_.reserve(kCars);
  lookout_.Reserve(kCars);
  plannedThings_.reserve(kCars);
  const size_t grid = static_cast<size_t>(planSteps + 1) * kCells;
  for (std::vector<uint8_t>* marks : {&blocked_, &beside_, &risky_, &prize_, &bump_}) marks->reserve(grid);
  placeCost_.reserve(kCells);
  worth_.reserve(kCells);
  value_.reserve(grid * static_cast<size_t>(2 * driftLevels + 1));
}

void Autopilot::OnEnable() { StartRoutine(PlanEachStep()); }

void Autopilot::Update() {
  const auto start = std::chrono::steady_clock::now();
  if (engine::Rigidbody* body = Driving()) {
    if (!lanes_.empty()) SteerTowards(std::clamp(targetX_ + aim_, roadLeft_, roadRight_), body->position(), *body);
  } else {
    Hold(Key::None);
  }
  wallSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Nothing moves between physics steps, so it plans right after each one: the world has just
// been brought up to date for the step, and its queries have nothing left to push.
engine::Routine Autopilot::PlanEachStep() {
  for (;;) {
    co_await engine::NextStep{};
    const auto start = std::chrono::steady_clock::now();
    if (const engine::Rigidbody* body = Driving()) {
      seenAt_ = engine::Engine::Get().clock().fixedTime();
      Plan(*body);
    }
    wallSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
}

// Hands off once the run is over, as a player's are: held arrows would move the results
// screen's focus.
engine::Rigidbody* Autopilot::Driving() {
  if (!car_) {
    if (auto* controller = engine::VehicleController::PlayerVehicle()) car_ = controller->rigidbody();
  }
  const Strada_GamePlayHandler* handler = Strada_GamePlayHandler::Instance();
  const bool runOver = GameManager::Instance && GameManager::Instance->gameOver;
  if (!handler || !handler->gameStarted || runOver) return nullptr;
  return car_.get();
}

void Autopilot::Plan(const engine::Rigidbody& body) {
  const Vec3 velocity = body.velocity();
  See(body.position(), velocity.z);
  if (lanes_.empty()) return;
  const engine::Clock& clock = engine::Engine::Get().clock();
  if (profile_.reactionSeconds > 0.0f) RecallLate(clock.fixedTime(), body.position().z);
  WanderAim(clock.fixedDeltaTime());
  const GameManager* manager = GameManager::Instance;
  const bool boosting = manager && manager->playerSuperBoost;
  const float shielded = boosting ? manager->superBoostEndTime - engine::Engine::Get().clock().time() - kRamMargin : 0.0f;
  ++stepsOnPlan_;
  if (plannedAt_ < 0.0 || !GoesAsPlanned(velocity.z, shielded > 0.0f, static_cast<float>(seenAt_ - plannedAt_))) {
    MakePlan(velocity.z, shielded);
    plannedAt_ = seenAt_;
    ++plansMade_;
  }
  targetX_ = FollowPlan(body.position().x, velocity.x, static_cast<float>(seenAt_ - plannedAt_));
}
