#include <gtest/gtest.h>

#include <cmath>

#include "game/core/RunSceneFixture.h"

namespace {

class RunEndingTest : public RunSceneFixture {
 protected:
  RunEndingTest() { StartRun(); }

  // A parked car straight ahead in the player's lane.
  engine::GameObject* TrafficAhead(float metres, bool kinematic = true) {
    const engine::Vec3 p = player->transform().position();
    return AddTraffic({p.x, 0.7f, p.z + metres}, false, kinematic);
  }

  void RunUntilOver(float seconds) {
    const float end = Now() + seconds;
    while (!player->gameOver && Now() < end) RunFrames(1);
  }

  void ExpectCrashPresentation() {
    engine::GameObject* copy = manager->playerCopy.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "playerCopy");
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FALSE(manager->playerBody->activeSelf());
    EXPECT_FALSE(manager->playerWheels->activeSelf());
    EXPECT_TRUE(bullet->isBulletTime);
    EXPECT_GT(camera->shakingUntil, Now());
  }
};

TEST_F(RunEndingTest, AHardCrashIntoTrafficEndsTheRunAndThrowsTheWreck) {
  // A moving body, as traffic is: a fixed one would catch the thrown copy head-on.
  TrafficAhead(25.0f, false);
  RunUntilOver(3.0f);
  ASSERT_TRUE(player->gameOver);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(manager->gameOver);
  EXPECT_TRUE(player->rigid->isKinematic());
  EXPECT_FALSE(car->canControl);
  EXPECT_FALSE(car->engineRunning);
  EXPECT_FALSE(manager->timesUp);
  EXPECT_FALSE(manager->killedByDestroyer);
  EXPECT_NEAR(manager->gameDuration, Now() - manager->gameStartTime, 0.021f);  // ended inside a step
  ExpectCrashPresentation();

  // The wreck copy is thrown up and spinning, while the live car stays put.
  engine::GameObject* copy = manager->playerCopy.get();
  const engine::Vec3 from = copy->transform().position();
  const engine::Vec3 carAt = player->transform().position();
  auto* wreck = copy->GetComponent<engine::Rigidbody>();
  EXPECT_FLOAT_EQ(wreck->mass(), 1500.0f);
  EXPECT_FALSE(wreck->isKinematic());
  EXPECT_TRUE(copy->GetComponentInChildren<engine::BoxCollider>(true)->enabled());
  RunRealSeconds(0.5f);
  EXPECT_GT(copy->transform().position().y, from.y + 0.3f);
  EXPECT_GT(glm::length(wreck->angularVelocity()), 1.0f);
  EXPECT_LT(glm::length(player->transform().position() - carAt), 1e-3f);
  EXPECT_FLOAT_EQ(manager->getTimeScore(), manager->gameDuration);
}

TEST_F(RunEndingTest, RammingTrafficInABoostDoesNotEndTheRun) {
  manager->InstaBoost();
  TrafficAhead(25.0f, false);
  RunGameSeconds(2.0f);
  EXPECT_FALSE(player->gameOver);
  EXPECT_EQ(deaths, 0);
}

TEST_F(RunEndingTest, AnInstantKillObjectEndsTheRunEvenInABoost) {
  manager->InstaBoost();
  // A hazard, not a traffic car: a traffic car rammed in boost would turn into a wreck.
  engine::GameObject* hazard = TrafficAhead(25.0f);
  engine::Destroy(hazard->GetComponent<Strada_TrafficCar>());
  hazard->SetLayer(kInstantKillLayer);
  RunUntilOver(3.0f);
  ASSERT_TRUE(player->gameOver);
  EXPECT_TRUE(manager->killedByDestroyer);
  EXPECT_TRUE(player->rigid->isKinematic());
  EXPECT_FALSE(manager->playerSuperBoost);  // game over ends the boost
  EXPECT_EQ(deaths, 1);
}

TEST_F(RunEndingTest, HardHitsOnOtherBodiesOnlyCostTheCombo) {
  engine::GameObject* barrier = TrafficAhead(25.0f);
  barrier->SetLayer(9);
  player->combo = 4;
  player->comboTime = -100.0f;  // keep the combo from timing out first
  RunGameSeconds(2.0f);
  EXPECT_FALSE(player->gameOver);
  EXPECT_EQ(player->combo, 0);
}

TEST_F(RunEndingTest, ALightTouchOfTrafficChangesNothing) {
  car->SetCanControl(false);  // no throttle: the car rolls into the parked car at 4 m/s
  player->rigid->SetVelocity({0.0f, 0.0f, 4.0f});
  const engine::GameObject* parked = TrafficAhead(6.0f);
  player->combo = 3;
  player->comboTime = -100.0f;
  for (int frame = 0; frame < 100 && std::abs(player->transform().position().x) > 0.1f; ++frame) {
    ASSERT_LT(player->transform().position().z, parked->transform().position().z) << "drove through";
    RunFrames(1);
  }
  // Stopped by the parked car, then put back on the road: the touch happened and was light.
  EXPECT_NEAR(player->transform().position().x, 0.0f, 0.1f);
  EXPECT_FALSE(player->gameOver);
  EXPECT_EQ(player->combo, 3);
}

TEST_F(RunEndingTest, RunningOutOfTimeEndsTheRunWithAnExplosion) {
  player->timeLeft = 0.1f;
  RunGameSeconds(0.2f);
  ASSERT_TRUE(player->gameOver);
  EXPECT_TRUE(manager->timesUp);
  EXPECT_EQ(player->timeLeft, 0.0f);
  EXPECT_TRUE(player->rigid->isKinematic());
  ExpectCrashPresentation();
  player->AddTime(5.0f);  // no time once it ran out
  EXPECT_EQ(player->timeLeft, 0.0f);
}

TEST_F(RunEndingTest, AClockLandingOnZeroHasRunOut) {
  player->timeLeft = 0.0f;
  RunFrames(1);
  EXPECT_TRUE(player->gameOver);
  EXPECT_TRUE(manager->timesUp);
}

TEST_F(RunEndingTest, TheGoalLineEndsTheRunWithoutAnExplosion) {
  manager->goalLinePos = static_cast<int>(player->transform().position().z - static_cast<float>(player->startZ)) + 40;
  RunUntilOver(5.0f);
  ASSERT_TRUE(player->gameOver);
  EXPECT_TRUE(manager->goal);
  EXPECT_TRUE(manager->gameOver);
  EXPECT_FALSE(player->rigid->isKinematic());  // coasting
  EXPECT_FALSE(manager->playerCopy->activeSelf());
  EXPECT_FALSE(bullet->isBulletTime);
  EXPECT_GE(player->distance * 1000.0f, static_cast<float>(manager->goalLinePos) - 1e-3f);
}

TEST_F(RunEndingTest, OnlyTheFirstEndingCounts) {
  RunGameSeconds(1.0f);
  manager->GameOver(true);
  const float end = manager->gameEndTime;
  RunFrames(5);
  manager->GameOver(false);
  EXPECT_EQ(manager->gameEndTime, end);
  EXPECT_TRUE(manager->playerCopy->activeSelf());  // the first call decided: explode
}

// A second ending would close the run twice in the play scene (result stored twice).
TEST_F(RunEndingTest, TheCarEndsItsRunOnce) {
  manager->goalLinePos = static_cast<int>(player->transform().position().z - static_cast<float>(player->startZ)) + 5;
  RunUntilOver(2.0f);
  ASSERT_TRUE(manager->goal);
  EXPECT_EQ(deaths, 1);
  engine::GameObject* hazard = TrafficAhead(15.0f);  // the coasting car runs into it
  hazard->SetLayer(kInstantKillLayer);
  RunGameSeconds(2.0f);
  player->InstaKill();
  player->OnGameOver(0.0f);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(manager->killedByDestroyer);
  EXPECT_FALSE(manager->playerCopy->activeSelf());
}

TEST_F(RunEndingTest, RunClockAndAccessors) {
  RunGameSeconds(2.0f);
  EXPECT_NEAR(manager->getTimeScore(), 2.0f, 0.03f);  // the frame-summed clock while running
  EXPECT_NEAR(manager->getPlayerDist(), player->transform().position().z, 1e-4f);
  manager->GameOver(false);
  RunGameSeconds(1.0f);
  EXPECT_NEAR(manager->getTimeScore(), 2.0f, 0.03f);  // frozen at game over
  manager->GameSceneLoaded(false);
  EXPECT_EQ(manager->getPlayerDist(), 0.0f);
  EXPECT_EQ(manager->timeScoreDebug, 0.0f);
  EXPECT_TRUE(manager->timeAttack);
}

TEST_F(RunEndingTest, LongestBoostIsCutToHundredthsAtGameOver) {
  struct Case {
    float longest, expected;
  };
  const Case cases[] = {{9.999f, 9.99f}, {10.004f, 10.0f}, {12.3456f, 12.34f}};
  for (const Case& c : cases) {
    manager->gameOver = false;
    manager->longestBoost = c.longest;
    manager->GameOver(false);
    EXPECT_FLOAT_EQ(manager->longestBoost, c.expected) << c.longest;
  }
}

}  // namespace
