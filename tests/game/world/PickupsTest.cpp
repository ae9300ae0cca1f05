// Coins, the stage's diamond, time gates, the finish line and the golden car, in real play
// scenes driven through the game's own frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/core/RunEvents.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"
#include "game/world/BonusTrigger.h"
#include "game/world/Coin.h"
#include "game/world/Goal.h"
#include "game/world/GoldenCar.h"
#include "game/world/RoadEvents.h"
#include "game/world/TimeAddTrigger.h"
#include "game/world/RoadRunFixture.h"

namespace {

class PickupsTest : public RoadRunFixture {};

// Under the golden car's x2 every wrecked car bursts into coins, and they fly into the car.
TEST_F(PickupsTest, AWreckInSuperBoostReleasesACoinBurstThatReachesTheCar) {
  StartRun("MotorBay");
  ClearTheRoad();
  game().ForceBoost(1.0f);
  game().MultiplierBonus();
  ASSERT_EQ(game().bonusMultiplier, 2);
  int bursts = 0;
  std::vector<engine::Vec3> arrivals;  // where the car was as each coin reached it
  const auto burstId = RunEvents::OnCoinBurst.Subscribe([&bursts](const engine::Vec3&) { ++bursts; });
  const auto coinId = RoadEvents::OnCoinCollected.Subscribe([&] { arrivals.push_back(carAt()); });
  TrafficAhead(20.0f, carAt().x);
  RunUntil([&] { return game().wrecks > 0; }, 2.0f);
  ASSERT_EQ(game().wrecks, 1);
  RunGameSeconds(1.5f);
  RoadEvents::OnCoinCollected.Unsubscribe(coinId);
  RunEvents::OnCoinBurst.Unsubscribe(burstId);
  EXPECT_EQ(bursts, 1);
  const std::vector<Coin*> coins = All<Coin>(true);
  EXPECT_EQ(coins.size(), 12u) << "one burst is twelve coins";
  EXPECT_GE(arrivals.size(), 9u) << "the coins that popped up close to the car fly into it";
  size_t endedOnTheCar = 0;
  for (const Coin* coin : coins) {
    const engine::Vec3 at = coin->transform().position();
    endedOnTheCar += std::any_of(arrivals.begin(), arrivals.end(), [&at](const engine::Vec3& car) { return glm::length(at - car) < 0.01f; });
  }
  EXPECT_EQ(endedOnTheCar, arrivals.size());
}

// The diamond hovers over its lane of the bonus segment, 7 segments down the road for a stage
// with no diamonds yet.
TEST_F(PickupsTest, TheDiamondIsCollectedOnceAndStoredForItsStage) {
  StartRun("MotorBay");
  ClearTheRoad();
  std::vector<BonusTrigger*> diamonds = All<BonusTrigger>();
  ASSERT_EQ(diamonds.size(), 1u);
  const engine::Vec3 diamond = diamonds.front()->transform().position();
  EXPECT_FLOAT_EQ(diamond.z, 750.0f);
  int stars = 0;
  const auto starId = RunEvents::OnStar.Subscribe([&stars] { ++stars; });
  PutCar(diamond.x, diamond.z - 40.0f, 40.0f);
  RunUntil([&] { return stars > 0; }, 2.0f);
  ASSERT_EQ(stars, 1);
  EXPECT_EQ(ScoreManager::Instance->getLevelStars(LevelName::MotorBay), 1);
  EXPECT_EQ(StoreKeys::StageStars.For(LevelName::MotorBay).Get(), 1);
  EXPECT_EQ(StoreKeys::StageStars.For(LevelName::SunnyCoast).Get(), 0);
  EXPECT_TRUE(game().playerSuperBoost) << "the diamond releases a boost";

  // Through it again at once: it counts once.
  PutCar(diamond.x, diamond.z - 30.0f, 40.0f);
  RunGameSeconds(1.5f);
  RunEvents::OnStar.Unsubscribe(starId);
  EXPECT_EQ(stars, 1);
  EXPECT_EQ(StoreKeys::StageStars.For(LevelName::MotorBay).Get(), 1);

  // The next run of the stage lays its diamond further down: one collected, slot 15.
  StartRun("MotorBay");
  diamonds = All<BonusTrigger>();
  ASSERT_EQ(diamonds.size(), 1u);
  EXPECT_EQ(ScoreManager::Instance->getLevelStars(LevelName::MotorBay), 1);
  EXPECT_FLOAT_EQ(diamonds.front()->transform().position().z, 1550.0f);
}

TEST_F(PickupsTest, ATimeGateAddsItsSecondsOnceAndMovesOn) {
  StartRun("MotorBay");
  ClearTheRoad();
  std::vector<TimeAddTrigger*> gates = All<TimeAddTrigger>();
  ASSERT_EQ(gates.size(), 1u);
  TimeAddTrigger& gate = *gates.front();
  EXPECT_FLOAT_EQ(gate.transform().position().z, 420.0f) << "the first gate is one cycle from the start";
  std::vector<int> added;
  const auto timeId = RunEvents::OnTimeAdded.Subscribe([&added](const TimeBonus& b) { added.push_back(b.seconds); });

  car().timeLeft = 20.0f;
  PutCar(1.8f, 400.0f, 40.0f);
  RunUntil([&] { return !added.empty(); }, 2.0f);
  ASSERT_EQ(added, std::vector<int>{3});
  EXPECT_NEAR(car().timeLeft, 23.0f, 1.0f);
  EXPECT_FLOAT_EQ(gate.transform().position().z, 840.0f) << "it moves on one cycle";

  // Missed by a lane on the far side: no time, and it moves on once the car is 10 m past.
  RunGameSeconds(1.0f);
  PutCar(-5.4f, 820.0f, 40.0f);
  RunUntil([&] { return carAt().z > 860.0f; }, 2.0f);
  RunFrames(2);
  RunEvents::OnTimeAdded.Unsubscribe(timeId);
  EXPECT_EQ(added.size(), 1u);
  EXPECT_FLOAT_EQ(gate.transform().position().z, 1260.0f);
}

struct GoalCase {
  const char* stage;
  int goalLine;
};

class FinishLineTest : public RoadRunFixture, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(FinishLineTest, TheGoalMarkerStandsAtTheGoalDistance) {
  const GoalCase& c = GetParam();
  StartRun(c.stage);
  RunGameSeconds(0.5f);
  const std::vector<Goal*> goals = All<Goal>();
  if (c.goalLine <= 0) {
    EXPECT_TRUE(goals.empty()) << "a stage without a goal line has no finish marker";
    return;
  }
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_EQ(game().goalLinePos, c.goalLine);
  EXPECT_FLOAT_EQ(goals.front()->transform().position().z, static_cast<float>(c.goalLine + game().startZ));
  EXPECT_NE(goals.front()->gameObject().GetComponentInChildren<engine::MeshRenderer>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stages, FinishLineTest,
                         ::testing::Values(GoalCase{"ChopperChase", 3000}, GoalCase{"DuskAndDawn", 4500}, GoalCase{"MotorBay", -1}),
                         [](const ::testing::TestParamInfo<GoalCase>& info) { return std::string(info.param.stage); });

// Past the run's first 30 s a traffic car coming back into play may turn golden, once.
TEST_F(PickupsTest, TheGoldenCarAppearsAtMostOncePerRunAndPaysTheMultiplier) {
  StartRun("MotorBay");
  ClearTheRoad();
  int spawned = 0;
  int wrecked = 0;
  const auto spawnedId = RoadEvents::OnGoldenCarSpawned.Subscribe([&spawned] { ++spawned; });
  const auto wreckedId = RoadEvents::OnGoldenCarWrecked.Subscribe([&wrecked] { ++wrecked; });
  const std::vector<engine::Ref<Strada_TrafficCar>>& cars = Strada_TrafficPooling::Instance()->_trafficCars;
  auto comeBack = [&cars] {
    for (const auto& c : cars) {
      c->gameObject().SetActive(true);
      c->gameObject().SetActive(false);
    }
  };
  comeBack();
  EXPECT_EQ(spawned, 0) << "not in the run's first 30 s";
  RunUntil([&] { return game().getTimeScore() > 30.5f; }, 40.0f);
  for (int round = 0; round < 5; ++round) comeBack();
  EXPECT_EQ(spawned, 1);
  Strada_TrafficCar* golden = nullptr;
  for (const auto& c : cars) {
    if (c->isGolden) golden = c.get();
  }
  ASSERT_NE(golden, nullptr);
  GoldenCar& look = *golden->gameObject().GetComponent<GoldenCar>();
  EXPECT_EQ(look.rendi->sharedMaterial, look.goldMat);
  EXPECT_TRUE(look.halo->activeSelf()) << "a halo picks it out";

  // Rammed in a super boost: x2 for 5 s, a fresh 5 s boost and 2 more seconds.
  car().timeLeft = 20.0f;
  game().ForceBoost(1.0f);
  golden->transform().SetPositionAndRotation({carAt().x, 0.0f, carAt().z + 20.0f}, engine::kIdentity);
  golden->gameObject().SetActive(true);
  golden->gameObject().SendMessage("OnReAligned");
  RunUntil([&] { return wrecked > 0; }, 2.0f);
  ASSERT_EQ(wrecked, 1);
  const float rammedAt = Now();
  EXPECT_EQ(game().bonusMultiplier, 2);
  EXPECT_TRUE(game().playerSuperBoost);
  EXPECT_NEAR(game().superBoostEndTime, rammedAt + 5.0f, 0.6f) << "a fresh boost, one wreck's half second at most on top";
  EXPECT_GT(car().timeLeft, 20.0f + 2.0f + 3.0f - 0.5f) << "two seconds from the bonus, three from the wreck";
  EXPECT_FALSE(golden->isGolden);
  EXPECT_NE(look.rendi->sharedMaterial, look.goldMat) << "an ordinary paint again";
  EXPECT_FALSE(look.halo->activeSelf());
  RunGameSeconds(5.2f);
  EXPECT_EQ(game().bonusMultiplier, 1);
  for (int round = 0; round < 5; ++round) comeBack();
  RoadEvents::OnGoldenCarSpawned.Unsubscribe(spawnedId);
  RoadEvents::OnGoldenCarWrecked.Unsubscribe(wreckedId);
  EXPECT_EQ(spawned, 1) << "never a second one in a run";
}

}  // namespace
