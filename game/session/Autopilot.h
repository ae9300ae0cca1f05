#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/Key.h"
#include "game/session/AutopilotProfile.h"
#include "game/session/RoadLookout.h"

namespace engine {
class Rigidbody;
}

// Drives the player car the way a player would: it only presses the steering keys, through
// the same input path as the keyboard, and it only uses what is on screen (the lane
// markings, the barriers, the traffic ahead and beside the car, the car's own drift and the
// boost bar). Each frame it lays the road ahead out as a grid of places across it, barrier to
// barrier, by moments ahead, marks where the traffic's seen motion will put cars, and plans
// over places and drift speeds, since the car cannot swing from drifting one way to the other
// at once. It takes the plan that stays clear longest, then the one that passes most cars
// close beside, for near misses; the traffic-free shoulders are its way out of a jam. While a
// super boost lasts, cars in the way count as wrecks that pay instead of crashes, so it rams
// what it can and still ends the boost somewhere clear. Like a player who knows the traffic's
// habits, it would rather not sit on the side a car may change lanes to. It goes for the
// pickups it can reach without risk (coins, gems, diamonds, time gates), keeps clear of
// obstacles and lightning strikes, takes crossing cars for traffic that does not keep to the
// lanes, and would rather not hit a loose object or a barrel. On a two-way road it keeps to its
// own side, and crosses over only as far ahead as it can see that nothing comes. Its profile
// says how far it looks, how late what it sees reaches the plan and how closely it steers the
// plan's line. Working out a plan is what costs, so it keeps the last one while the road goes
// as that plan foresaw, steering by it from where the car is now, and plans again every few
// steps or as soon as anything the plan could meet is seen elsewhere than foreseen, comes or goes.
class Autopilot : public engine::Component {
 public:
  float lookAhead = 160.0f;      // metres of road ahead it watches
  float lookBehind = 12.0f;      // metres behind the car it still sees (mirrors, side)
  float carHalfLength = 2.1f;    // half length of the player's car, for overlap along the road
  float carHalfWidth = 1.0f;     // half width of the player's car, for overlap across the road
  float safetyGap = 3.0f;        // metres kept clear in front and behind
  float sideMargin = 0.6f;       // metres kept clear beside a car
  float knockedMargin = 0.8f;    // metres more kept clear beside a car that is knocked askew or braking hard
  float barrierMargin = 0.4f;    // metres kept clear of the road's barriers
  float planStep = 0.1f;         // seconds per step of the plan
  int planSteps = 30;            // steps planned ahead
  float sideAcceleration = 15.0f;  // m/s² its drift can change by; sets the grid's spacing
  int driftLevels = 4;             // drift speeds planned each way, sideAcceleration × planStep apart
  int steerLead = 5;             // steps along the chosen path it steers for
  float commitment = 550.0f;     // path value (1000 a clear step) given up per metre of change of mind
  float steerDeadband = 0.006f;  // radians of heading error tolerated before pressing a key
  float nearMissRay = 1.8f;      // metres from the car's centre a passing car's side counts as a near miss
  uint8_t nearMissWorth = 60;    // path value (1000 a clear step) of a step passing a car that close
  int shoulderCost = 10;         // path value a step on the shoulder costs: no near misses there
  int riskCost = 150;            // path value (1000 a clear step) a step where a car may cut in costs
  int oncomingCost = 250;        // path value a step on the oncoming carriageway of a two-way road costs
  uint8_t prizeWorth = 200;      // path value of a step through a pickup: less than a risk
  int bumpCost = 500;            // path value a step into a loose object or a barrel costs outside a boost
  int replanSteps = 10;          // physics steps a plan is kept at most (two plan steps at 50 Hz)
  float foreseenAcross = 0.15f;  // metres across the road a thing may stray from where the plan put it
  float foreseenAlong = 0.5f;    // metres along the road

  float targetX() const { return targetX_; }
  // Wall time its looking, planning and steering have taken so far: what driving costs a
  // headless run.
  double wallSeconds() const { return wallSeconds_; }
  int plansMade() const { return plansMade_; }  // plans worked out so far, one every few physics steps
  // Drives by `profile` from now on: its look ahead, reaction and steering.
  void Drive(const AutopilotProfile& profile);
  const AutopilotProfile& profile() const { return profile_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine PlanEachStep();
  engine::Rigidbody* Driving();  // the car, while the run is on
  struct SeenCar {
    int id;  // the pooled car's index
    float x, ahead, vx, vz, slowing, halfLength, halfWidth;
    float reachLeft, reachRight;  // lane centres it may start a lane change to (x: none)
    float changeSpeed;
    float stopX;  // where its sideways motion ends: the next lane centre, or beyond the road
    float wary;   // metres of room more it is given: a knocked car may slew about
  };
  struct Track {  // one pooled car as last seen moving
    engine::Vec3 position{0.0f};
    engine::Vec3 velocity{0.0f};
    float slowing = 0.0f;  // m/s² it is braking with along the road
    double time = 0.0;
    bool seen = false;
  };
  struct PlanState {
    int cell, drift;  // place across the road; drift speed in levels, right positive
  };
  struct Sighting {  // the traffic as seen at one plan
    double time = -1.0;
    float selfZ = 0.0f;
    std::vector<SeenCar> cars;
  };

  void Plan(const engine::Rigidbody& body);
  void See(const engine::Vec3& self, float selfVz);
  void RecallLate(double now, float selfZ);
  void WanderAim(float seconds);
  float Gaussian();
  void SeePickupsAndHazards(const engine::Vec3& self, float selfVz, bool planDue);
  std::optional<float> BarrierEdge(const engine::Vec3& self, float side) const;
  void SeeRoadEdges(const engine::Vec3& self);
  static engine::Vec3 Follow(Track& track, const engine::Vec3& position, double now, const engine::Vec3& fallback);
  float DriftedX(const SeenCar& car, float t) const;
  void MayReach(SeenCar& car) const;
  float StopX(float x, float vx) const;
  void MarkTraffic(float selfVz, float shieldedSeconds);
  // Still things: walls block, loose objects cost, pickups are worth a step.
  void MarkStill(float selfVz, bool boosting);
  void MarkThing(const RoadLookout::Thing& thing, int step, float selfVz, bool boosting);
  void MarkUnseenOncoming(float selfVz);
  int StateIndex(int step, int cell, int drift) const {
    return ((step * (2 * driftLevels + 1)) + drift + driftLevels) * cells_ + cell;
  }
  // Moves `state` to its best state one step on, plans about as good as each other losing to
  // the one that keeps nearer the place chosen last time.
  void KeepOnBestPlan(int step, PlanState& state) const;
  static float TravelledZ(float vz, float slowing, float t);
  void ValuePaths();
  void ValueRow(int step, int drift);
  void WorthOfPlaces(int step);
  // shieldedSeconds: how long a super boost still turns contacts into wrecks.
  void MakePlan(float selfVz, float shieldedSeconds);
  // Whether the road is still as the last plan foresaw it, `elapsed` seconds on.
  bool GoesAsPlanned(float selfVz, bool shielded, float elapsed) const;
  bool CarsAsPlanned(float selfVz, float elapsed) const;
  bool ThingsAsPlanned(float selfVz, float elapsed) const;
  // Whether a thing `ahead` metres on, moving `vz` along the road (`slowing` as it brakes), comes
  // near enough for the plan to mark it within its first `steps` steps.
  bool WithinPlan(float ahead, float vz, float slowing, float halfLength, float selfVz, int steps) const;
  bool Foreseen(float x, float ahead, float plannedX, float plannedAhead) const;
  // Follows the plan `elapsed` seconds after it was made, from where the car is and how it drifts.
  float FollowPlan(float selfX, float selfVx, float elapsed) const;
  void SteerTowards(float targetX, const engine::Vec3& self, const engine::Rigidbody& body);
  float CellX(int cell) const;
  // First and last place whose centre may lie between the two x (a place's margin wider).
  std::pair<int, int> CellSpan(float fromX, float toX) const;
  void Hold(engine::Key key);

  std::vector<float> lanes_;
  std::vector<SeenCar> seen_;
  std::vector<Track> tracks_;  // per pooled car
  // Grid of planSteps + 1 moments by cells across the road, row-major by moment.
  std::vector<uint8_t> blocked_;
  std::vector<uint8_t> beside_;  // a car passes close beside without touching
  std::vector<uint8_t> risky_;   // a car would be there if it began a lane change now
  std::vector<uint8_t> prize_;   // a pickup is there
  std::vector<uint8_t> bump_;    // a loose object is there
  std::vector<int> placeCost_;   // per place: what a step there costs for where it is (shoulder, oncoming side)
  RoadLookout lookout_;
  // Best path from each moment, drift and place (in that order, places contiguous):
  // clear steps × 1000 + near misses − risks. Whole numbers, kept as floats because a float
  // maximum is one instruction wherever the code runs.
  std::vector<float> value_;
  std::vector<float> worth_;  // per place, of the moment being valued
  int cells_ = 0;
  float cellWidth_ = 0.0f;
  engine::Ref<engine::Rigidbody> car_;
  engine::Key held_ = engine::Key::None;
  float targetX_ = 0.0f;
  double seenAt_ = -1.0;     // physics time of the last look at the road
  double plannedAt_ = -1.0;  // and of the last plan, made from what was seen then:
  std::vector<SeenCar> plannedCars_;
  std::vector<RoadLookout::Thing> plannedThings_;
  float plannedSelfVz_ = 0.0f;
  bool plannedShielded_ = false;
  float plannedEdges_[4] = {};  // road and lanes, left and right
  int stepsOnPlan_ = 0;
  int plansMade_ = 0;
  int stepsCoasted_ = 0;  // steps since the lookout last looked
  AutopilotProfile profile_;
  std::vector<Sighting> sightings_;  // a ring of the last plans' sightings, for a late reaction
  size_t newestSighting_ = 0;
  engine::Random wander_;  // its own draws, seeded from the session's seed
  bool wanderSeeded_ = false;
  float aim_ = 0.0f;  // metres the steering strays from the plan's line
  float lanesLeft_ = 0.0f;  // where the car's centre may go within the lanes
  float lanesRight_ = 0.0f;
  float roadLeft_ = 0.0f;  // and with the shoulders
  float roadRight_ = 0.0f;
  std::optional<float> barrierLeft_, barrierRight_;  // the edges the barriers allow, as last seen
  double wallSeconds_ = 0.0;
};
