/*
 * Runs a pool of traffic cars in a simulated world and checks where cars are placed, how they keep
 * or change lanes, which way they face and what a ram or a blast does to them. A test usually
 * makes a game manager in the mode it needs, then a pool, starts a run and puts the camera past
 * the waiting cars, so that the next frame places them. Ram tests then send a player body into the
 * car from behind and let physics deliver the hit. Outcomes are read from the car's flags, layer
 * and velocity, and from the counters of the pool and the game manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/GoldenCar.h"
#include "game/world/RoadEvents.h"
#include "game/world/TrafficLanes.h"
#include "game/support/WorldFixture.h"

namespace {

// The three pointers start null. PlaceOneCar fills pool_ and flow_, so a test that builds its own
// pool must not use them, and player_ stays null until the first ram.
class TrafficPoolingTest : public WorldFixture {
 protected:
  // A pool on one lane at x = 0 with a single car, placed 80-119 ahead of the camera at 20.
  Strada_TrafficCar& PlaceOneCar() {
    Strada_TrafficPooling& pool = MakePool({0.0f}, 1);
    pool_ = &pool;
    flow_ = &StartRun();
    // The waiting car sits at the origin, and the pool places a car once the camera is more than
    // 15 past it; 20 is enough.
    PutCamera(20.0f);
    engine().Frame();
    Strada_TrafficCar* car = Cars(pool).front();
    EXPECT_TRUE(car->gameObject().activeSelf());
    return *car;
  }

  // Slides the player body into the car from 7 m behind, 20 m/s faster than the car.
  void RamFromBehind(Strada_TrafficCar& car) {
    const engine::Vec3 p = car.transform().position();
    // The player's speed is taken from the car's, so the closing speed is 20 whether the car is
    // driving or standing. At that rate the 7 m between the two origins would be gone in 0.35 s,
    // inside the half second run below.
    const float speed = car.rigid->velocity().z + 20.0f;
    // The body is made on the first ram and used again for later ones, which is why its position
    // and velocity are set afresh each time.
    if (!player_) player_ = &MakePlayerBody({p.x, 0.0f, p.z - 7.0f}, speed);
    player_->transform().SetPosition({p.x, 0.0f, p.z - 7.0f});
    player_->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, speed});
    RunGameSeconds(0.5f);
  }

  int BodyLayer(const Strada_TrafficCar& car) const { return car.bodyCollider->gameObject().layer(); }

  Strada_TrafficPooling* pool_ = nullptr;
  Strada_GamePlayHandler* flow_ = nullptr;
  engine::GameObject* player_ = nullptr;
};

// Both ranges include their lower end and exclude their upper one. They overlap from 100 to 120,
// so a car placed there passes as either; a short placement is told apart only below 100 and a
// long one only from 120 on.
void ExpectAhead(float ahead, bool shortRange, size_t index) {
  if (shortRange) {
    EXPECT_GE(ahead, 80.0f) << "car " << index;
    EXPECT_LT(ahead, 120.0f) << "car " << index;
  } else {
    EXPECT_GE(ahead, 100.0f) << "car " << index;
    EXPECT_LT(ahead, 300.0f) << "car " << index;
  }
}

TEST_F(TrafficPoolingTest, CreationSetsUpBodyTriggerVolumeLayersAndEngineSound) {
  Strada_TrafficPooling& pool = MakePool({0.0f}, 1);
  engine().Frame();  // the pool makes its car
  Strada_TrafficCar& car = *Cars(pool).front();
  // No run has been started, so the new car waits switched off at the origin.
  EXPECT_FALSE(car.gameObject().activeSelf());
  EXPECT_EQ(car.transform().position(), engine::Vec3(0.0f));
  EXPECT_FLOAT_EQ(car.rigid->drag(), 1.0f);
  EXPECT_FLOAT_EQ(car.rigid->angularDrag(), 4.0f);
  EXPECT_FLOAT_EQ(car.rigid->maxAngularVelocity(), 2.5f);
  EXPECT_FLOAT_EQ(car.initMass, car.rigid->mass());
  EXPECT_EQ(car.rigid->constraints(), 84u);

  const engine::Vec3 body = car.bodyCollider->size();
  const engine::BoxCollider& trigger = *car.triggerCollider;
  EXPECT_EQ(trigger.gameObject().name(), "TriggerVolume");
  EXPECT_TRUE(trigger.isTrigger());
  // The volume reaches forward only. It is four body lengths long and its centre is moved 1.5
  // lengths ahead, so it runs from half a length behind the body's centre, level with the rear, to
  // 3.5 lengths in front. For a body 4 long that is from -2 to 14.
  EXPECT_EQ(trigger.size(), engine::Vec3(1.5f * body.x, body.y, 4.0f * body.z));
  EXPECT_FLOAT_EQ(trigger.center().z, car.bodyCollider->center().z + 1.5f * body.z);
  EXPECT_EQ(trigger.gameObject().layer(), WorldLayers::kTrafficCarVolume);
  EXPECT_EQ(car.gameObject().layer(), WorldLayers::kTrafficCar);
  EXPECT_EQ(car.bodyCollider->gameObject().layer(), WorldLayers::kTrafficCar);
  EXPECT_EQ(physics().LayerToName(trigger.gameObject().layer()), "TrafficCarVolume");

  const engine::AudioSource& sound = *car.engineSoundSource;
  EXPECT_EQ(sound.gameObject().name(), "Engine Sound");
  EXPECT_TRUE(sound.loop);
  EXPECT_FLOAT_EQ(sound.pitch, 1.5f);
  EXPECT_FLOAT_EQ(sound.minDistance, 2.0f);
  EXPECT_FLOAT_EQ(sound.maxDistance, 5.0f);
  EXPECT_NE(sound.clip, nullptr);
}

TEST_F(TrafficPoolingTest, FirstTwoSuccessfulPlacementsLandCloseLaterOnesFurther) {
  MakeGameManager();
  Strada_TrafficPooling& pool = MakePool({-1.8f, 1.8f}, 16);
  StartRun();
  PutCamera(20.0f);
  engine().Frame();  // the pool makes its cars and, the camera being past 15, places them all

  const std::vector<Strada_TrafficCar*> cars = Cars(pool);
  ASSERT_EQ(cars.size(), 16u);
  int successes = 0;
  // The walk relies on the cars being listed in the order the pool placed them, since successes
  // must hold the number placed before car i. With a limit of two, if car 0 is placed and car 1
  // rejected, car 2 is still expected at the short distance.
  for (size_t i = 0; i < cars.size(); ++i) {
    // Rejected placements use the distance their turn gave them, as successful ones do.
    ExpectAhead(cars[i]->transform().position().z - 20.0f, successes < pool.firstCarsMax, i);
    if (cars[i]->gameObject().activeSelf()) ++successes;
  }
  EXPECT_EQ(pool.carsPlaced, successes);
  // Without two placements the walk would never have reached the long range.
  EXPECT_GE(successes, 2);
}

TEST_F(TrafficPoolingTest, OverlappingPlacementIsNotCounted) {
  MakeGameManager();
  Strada_TrafficPooling& pool = MakePool({0.0f}, 6);
  // Something on the player's layer covers the whole lane ahead.
  engine::GameObject* blocker = engine::CreateObject("Blocker");
  blocker->SetLayer(WorldLayers::kPlayerCar);
  // Centred at 220 and 400 long, the blocker covers z 20 to 420. From a camera at 20 the longest
  // placement ends below 320, so no distance finds free road.
  blocker->transform().SetPosition({0.0f, 0.0f, 220.0f});
  blocker->AddComponent<engine::BoxCollider>()->SetSize({4.0f, 4.0f, 400.0f});
  StartRun();
  PutCamera(20.0f);
  engine().Frame();

  EXPECT_EQ(pool.carsPlaced, 0);
  for (Strada_TrafficCar* car : Cars(pool)) {
    EXPECT_FALSE(car->gameObject().activeSelf());
    ExpectAhead(car->transform().position().z - 20.0f, true, 0);  // still the short distance
  }

  // The rejected cars wait at z 100 to 140, still ahead of the camera at 20, so this frame
  // re-places none of them. It gives the destruction time to happen before the pool tries again.
  engine::Destroy(blocker);
  engine().Frame();
  PutCamera(340.0f);  // past every waiting car by more than 15
  engine().Frame();
  // Rejections used up none of the close placements, so the count starts from zero and the first
  // two successes must again be near.
  int successes = 0;
  for (Strada_TrafficCar* car : Cars(pool)) {
    ExpectAhead(car->transform().position().z - 340.0f, successes < 2, 0);
    if (car->gameObject().activeSelf()) ++successes;
  }
  EXPECT_EQ(pool.carsPlaced, successes);
  EXPECT_GE(successes, 2);
}

// Lane centres are listed by rising x, so the index order is also the order across the road that
// Carriageway cuts in half.
struct LaneCase {
  std::vector<float> lanes;
  bool changesLanes;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the case
// in failure messages, in place of a dump of its bytes.
void PrintTo(const LaneCase& c, std::ostream* out) {
  *out << c.lanes.size() << " lanes at " << ::testing::PrintToString(c.lanes) << (c.changesLanes ? ", changing" : ", keeping");
}

class TrafficLaneChangeTest : public TrafficPoolingTest, public ::testing::WithParamInterface<LaneCase> {};

// Integer halving: of four lanes 0 and 1 give 0, and 2 and 3 give 1; six lanes split after lane 2.
// An odd count would put its middle lane in the upper half, but only the four and six lane cases
// ask.
int Carriageway(int lane, int laneCount) { return lane < laneCount / 2 ? 0 : 1; }

// Drives 40 s past a full pool; every car stays on its own carriageway (4 and 6 lanes) or on
// its own lane (3 lanes or fewer, and lane counts the change table does not cover).
TEST_P(TrafficLaneChangeTest, ChangesStayWithinTheCarriageway) {
  const LaneCase& c = GetParam();
  const int n = static_cast<int>(c.lanes.size());
  MakeGameManager();
  Strada_TrafficPooling& pool = MakePool(c.lanes, 18);
  StartRun();
  PutCamera(20.0f);
  int betweenLanes = 0;
  // 2400 frames, 40 s at 60 a second. The checks run after each of them, so a car that strays
  // briefly and returns is still caught.
  for (int frame = 0; frame < 40 * 60; ++frame) {
    DriveFrame(34.0f);
    for (Strada_TrafficCar* car : Cars(pool)) {
      // A car hit by the player may slide anywhere, and one switched off is not driving, so
      // neither says anything about lane keeping.
      if (!car->gameObject().activeSelf() || car->playerDidCollide) continue;
      const float x = car->transform().position().x;
      const int nearest = TrafficLanes::Nearest(c.lanes, x);
      const float offLane = std::fabs(x - c.lanes[static_cast<size_t>(nearest)]);
      // More than half a metre from the nearest centre means the car is in the middle of a change.
      if (offLane > 0.5f) ++betweenLanes;
      if (c.changesLanes) {
        // During a change the nearest lane and currentLine may differ, so only their halves of the
        // road are compared. Cars that keep their lane must match exactly, below.
        ASSERT_EQ(Carriageway(nearest, n), Carriageway(car->currentLine, n)) << "x " << x << " lane " << car->currentLine;
      } else {
        ASSERT_LT(offLane, 0.15f) << "x " << x;
        ASSERT_EQ(nearest, car->currentLine);
      }
      // The five-lane case also keeps its lanes, but is held to position and currentLine alone.
      if (n <= 3) {
        ASSERT_FALSE(car->changingBusy);
      }
    }
  }
  if (c.changesLanes) {
    // Shows that changes took place. If no car had left its lane, the carriageway check would have
    // passed without testing anything.
    EXPECT_GT(betweenLanes, 0);
  } else {
    EXPECT_EQ(betweenLanes, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(LaneCounts, TrafficLaneChangeTest,
                         ::testing::Values(LaneCase{{-1.8f, 1.8f}, false}, LaneCase{{-3.6f, 0.0f, 3.6f}, false},
                                           LaneCase{{-5.4f, -1.8f, 1.8f, 5.4f}, true},
                                           LaneCase{{-7.0f, -3.5f, 0.0f, 3.5f, 7.0f}, false},
                                           LaneCase{{-8.75f, -5.25f, -1.75f, 1.75f, 5.25f, 8.75f}, true}),
                         [](const ::testing::TestParamInfo<LaneCase>& info) {
                           // Test names within a suite must be unique, so a second case with the
                           // same number of lanes would need another name.
                           return std::to_string(info.param.lanes.size()) + "Lanes";
                         });

class TrafficFacingTest : public TrafficPoolingTest, public ::testing::WithParamInterface<bool> {};

// Lanes at x = 0 and x = 3.5: on a two-way stage the one at exactly 0 is oncoming.
TEST_P(TrafficFacingTest, OncomingCarsOnlyOnTwoWayStagesAtXZeroOrLess) {
  const bool twoWay = GetParam();
  MakeGameManager(twoWay);
  Strada_TrafficPooling& pool = MakePool({0.0f, 3.5f}, 8);
  StartRun();
  PutCamera(20.0f);
  // Gives the cars time to pick up speed, as each must be doing more than 5 in the direction it
  // faces.
  RunGameSeconds(1.0f);
  int oncoming = 0;
  for (Strada_TrafficCar* car : Cars(pool)) {
    if (!car->gameObject().activeSelf()) continue;
    const bool shouldOncome = twoWay && car->transform().position().x <= 0.0f;
    oncoming += shouldOncome;
    EXPECT_NEAR(car->transform().forward().z, shouldOncome ? -1.0f : 1.0f, 0.01f);
    EXPECT_GT(car->rigid->velocity().z * (shouldOncome ? -1.0f : 1.0f), 5.0f);
  }
  // On a two-way stage at least one active car must stand in the lane at 0; otherwise the loop
  // would have checked no oncoming car at all.
  EXPECT_EQ(oncoming > 0, twoWay);
}

INSTANTIATE_TEST_SUITE_P(Stages, TrafficFacingTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "TwoWay" : "OneWay"; });

TEST_F(TrafficPoolingTest, SuperBoostRamWrecksTheCarAndCreditsItOnce) {
  GameManager& game = MakeGameManagerInEndlessBoost();
  Strada_TrafficCar& car = PlaceOneCar();
  RunGameSeconds(1.0f);
  RamFromBehind(car);

  EXPECT_TRUE(car.playerDidCollide);
  EXPECT_EQ(BodyLayer(car), WorldLayers::kWreckedTraffic);
  EXPECT_EQ(car.rigid->constraints(), engine::RigidbodyConstraints::None);
  EXPECT_EQ(game.wrecks, 1);
  // The bodies may go on touching after the hit, so another second checks that later contacts add
  // no wreck.
  RunGameSeconds(1.0f);
  EXPECT_EQ(game.wrecks, 1);
}

TEST_F(TrafficPoolingTest, GoldenCarPaysItsBonusOnlyOnce) {
  GameManager& game = MakeGameManagerInEndlessBoost();
  Strada_TrafficCar& car = PlaceOneCar();
  game.gameStartTime = 1.0f;  // a run is under way
  ASSERT_NE(car.gameObject().GetComponent<GoldenCar>(), nullptr);
  int goldenWrecks = 0;
  // The event outlives this test while the handler refers to a local, so it has to be unsubscribed
  // at the end. Every check from here on is an EXPECT, which lets a failing test still get there.
  const auto wrecked = RoadEvents::OnGoldenCarWrecked.Subscribe([&goldenWrecks] { ++goldenWrecks; });
  car.isGolden = true;
  RunGameSeconds(1.0f);
  RamFromBehind(car);
  // The first wreck uses the flag up, along with paying the bonus.
  EXPECT_FALSE(car.isGolden);
  EXPECT_EQ(goldenWrecks, 1);
  EXPECT_EQ(game.bonusMultiplier, 2);
  EXPECT_EQ(game.wrecks, 1);

  // Rammed again while still wrecked, and again once the boost setting has made it drive
  // again: it stays on the wrecked layer until it is re-placed, so neither ram pays.
  auto putBackOnTheRoad = [&car] {
    // Only z is kept. Centred in the lane, upright and at rest, the car is met squarely by the
    // next ram, which then arrives at 20.
    car.transform().SetPositionAndRotation({0.0f, 0.0f, car.transform().position().z}, engine::kIdentity);
    car.rigid->SetVelocity(engine::Vec3(0.0f));
    car.rigid->SetAngularVelocity(engine::Vec3(0.0f));
  };
  putBackOnTheRoad();
  RamFromBehind(car);
  car.PlayerSuperBoost(true);
  EXPECT_FALSE(car.playerDidCollide);
  putBackOnTheRoad();
  RamFromBehind(car);
  EXPECT_EQ(goldenWrecks, 1);
  EXPECT_EQ(game.wrecks, 1);

  // Re-placed, it is an ordinary car: wrecking it pays a wreck, not the golden bonus.
  pool_->ReAlignTraffic(car);
  RunGameSeconds(1.0f);
  RamFromBehind(car);
  EXPECT_TRUE(car.playerDidCollide);
  EXPECT_EQ(game.wrecks, 2);
  EXPECT_EQ(goldenWrecks, 1);
  RoadEvents::OnGoldenCarWrecked.Unsubscribe(wrecked);
}

TEST_F(TrafficPoolingTest, RamUnderTheMultiplierBurstsCoinsAndThrowsTheCarBack) {
  GameManager& game = MakeGameManagerInEndlessBoost();
  int coins = 0;
  // The template's function runs for each coin made, so coins are counted as they appear, however
  // long they last.
  game.coinTemplate = engine::Template("Coin", [&coins](engine::GameObject&) { ++coins; });
  Strada_TrafficCar& car = PlaceOneCar();
  RunGameSeconds(1.0f);
  game.bonusMultiplier = 2;
  // The throw is short-lived and drag wears it down, so the lowest speed along z is kept frame by
  // frame. Starting from zero, only backward motion can lower it. RamFromBehind would run its half
  // second in one go and hide the peak, hence the separate player body here.
  float slowest = 0.0f;
  const engine::Vec3 p = car.transform().position();
  player_ = &MakePlayerBody({0.0f, 0.0f, p.z - 7.0f}, car.rigid->velocity().z + 20.0f);
  for (int frame = 0; frame < 40; ++frame) {
    engine().Frame();
    slowest = std::min(slowest, car.rigid->velocity().z);
  }
  EXPECT_TRUE(car.playerDidCollide);
  EXPECT_LT(slowest, -200.0f);
  EXPECT_EQ(coins, 12);
  EXPECT_EQ(game.wrecks, 1);
}

// ageBeforeRam is when the ram sets off, not when it lands. With about 0.15 s to contact, starts
// at 0.1 and 0.8 hit at roughly 0.25 s and 0.95 s, one on each side of the half second.
struct KnockCase {
  float ageBeforeRam;
  bool immobilized;
};

void PrintTo(const KnockCase& c, std::ostream* out) { *out << "ram starting " << c.ageBeforeRam << " s after the car is placed"; }

class TrafficKnockTest : public TrafficPoolingTest, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(TrafficKnockTest, CollisionOutsideBoostOnlyImmobilizesAfterHalfASecond) {
  GameManager& game = MakeGameManager();
  Strada_TrafficCar& car = PlaceOneCar();
  RunGameSeconds(GetParam().ageBeforeRam);
  RamFromBehind(car);
  EXPECT_EQ(car.immobilized, GetParam().immobilized);
  // Holds for both ages: outside boost a hit can stop the car, but it neither marks it as wrecked
  // nor moves it to the wrecked layer.
  EXPECT_FALSE(car.playerDidCollide);
  EXPECT_EQ(BodyLayer(car), WorldLayers::kTrafficCar);
  EXPECT_EQ(game.wrecks, 0);
}

// The ram lands about 0.15 s after it starts.
INSTANTIATE_TEST_SUITE_P(SpawnProtection, TrafficKnockTest,
                         ::testing::Values(KnockCase{0.1f, false}, KnockCase{0.8f, true}),
                         [](const ::testing::TestParamInfo<KnockCase>& info) {
                           return info.param.immobilized ? std::string("AfterHalfASecond") : std::string("WithinHalfASecond");
                         });

TEST_F(TrafficPoolingTest, CarTurnedSidewaysTooLongGoesBackToTheOrigin) {
  MakeGameManager();
  Strada_TrafficCar& car = PlaceOneCar();
  flow_->gameStarted = false;  // keep the pool from re-placing it at once
  car.transform().SetRotation(engine::EulerDegrees(0.0f, 90.0f, 0.0f));
  // Together the two runs pin the limit between 1.2 and 1.3 s spent sideways.
  RunGameSeconds(1.2f);
  EXPECT_TRUE(car.gameObject().activeSelf());
  RunGameSeconds(0.1f);
  EXPECT_FALSE(car.gameObject().activeSelf());
  EXPECT_EQ(car.transform().position(), engine::Vec3(0.0f));

  flow_->gameStarted = true;
  // The camera is 20 past the origin, so one frame of a started run is enough to place the car
  // again, and its heading is put straight too.
  engine().Frame();
  EXPECT_TRUE(car.gameObject().activeSelf());
  EXPECT_GE(car.transform().position().z - cameraZ(), 80.0f);
  EXPECT_NEAR(car.transform().forward().z, 1.0f, 1e-4f);
}

TEST_F(TrafficPoolingTest, BombedCarIsWreckedButNotCredited) {
  GameManager& game = MakeGameManagerInEndlessBoost();
  Strada_TrafficCar& car = PlaceOneCar();
  RunGameSeconds(1.0f);
  const engine::Vec3 before = car.rigid->velocity();
  // The blast is centred 5 behind the car, so it pushes forward by 20 as well as up by 10. Both
  // velocities are read with no frame in between, which keeps gravity and drag out of the
  // difference.
  car.Bombed(car.transform().position() - engine::Vec3(0.0f, 0.0f, 5.0f));
  const engine::Vec3 after = car.rigid->velocity();
  EXPECT_NEAR(after.y - before.y, 10.0f, 0.01f);
  EXPECT_NEAR(after.z - before.z, 20.0f, 0.01f);
  car.Bombed(car.transform().position());  // a second blast does nothing
  EXPECT_EQ(car.rigid->velocity(), after);

  EXPECT_TRUE(car.playerDidCollide);
  EXPECT_TRUE(car.immobilized);
  EXPECT_EQ(BodyLayer(car), WorldLayers::kWreckedTraffic);
  // Leaves time for a late credit to show up; the wreck must stay unpaid.
  RunGameSeconds(0.5f);
  EXPECT_EQ(game.wrecks, 0);
}

}  // namespace
