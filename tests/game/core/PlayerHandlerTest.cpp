/*
 * Checks the player car within a run built by RunSceneFixture: waking up, speed and score,
 * recovery to the road, obstacle hits, time on the oncoming side, and the hooks that the vehicle
 * code calls. Most tests use StartRun() to leave the countdown, then change the player or manager
 * directly and step the scene. Where physics runs between the change and the check, the tolerance
 * leaves room for the movement in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/vehicle/VehicleController.h"
#include "game/core/RunSceneFixture.h"

namespace {

class PlayerHandlerTest : public RunSceneFixture {};

TEST_F(PlayerHandlerTest, WakesAsTheRunCarAndWaitsForTheCountdown) {
  EXPECT_EQ(player->startZ, 50);
  EXPECT_EQ(manager->startZ, 50);
  EXPECT_EQ(manager->playerGO.get(), &player->gameObject());
  EXPECT_EQ(manager->playerBody->name(), "Body");
  EXPECT_EQ(player->rigid->drag(), 0.0f);
  EXPECT_EQ(manager->playerBody->layer(), 12);  // the player layer
  // The copy is the wreck shown in place of the body after a crash, so it exists from the start
  // but stays hidden.
  ASSERT_NE(manager->playerCopy.get(), nullptr);
  EXPECT_FALSE(manager->playerCopy->activeSelf());

  RunGameSeconds(2.0f);  // countdown: speed and distance only
  EXPECT_TRUE(car->isGrounded());
  EXPECT_GT(player->speed, 50.0f);
  EXPECT_GT(player->distance, 0.05f);
  EXPECT_EQ(player->score, 0.0f);
  EXPECT_EQ(player->timeLeft, 40.0f);

  StartRun(2.0f);
  // Read after StartRun, so the difference covers one second. At speed 100 that second is worth 5
  // points; the tolerance is 15 percent because the car gains speed meanwhile and the check uses
  // the speed at the end.
  const float score = player->score;
  const float rolling = player->speed;
  RunGameSeconds(1.0f);
  EXPECT_GT(player->speed, rolling + 5.0f);  // full throttle once released
  // speed x 0.05 points per second above the score speed.
  EXPECT_NEAR(player->score - score, player->speed * 0.05f, player->speed * 0.0075f);
  // Only the second run after StartRun comes off the 40 s; the countdown costs no time.
  EXPECT_NEAR(player->timeLeft, 39.0f, 0.03f);
}

TEST_F(PlayerHandlerTest, TheGarageCarSwitchesItselfOff) {
  // The destruction gets a frame to take effect. No frame runs after AddComponent below, so the
  // handler has to disable itself while it is being added.
  engine::Destroy(flow);
  RunFrames(1);
  engine::GameObject* shown = engine::CreateObject("GarageCar");
  auto* handler = shown->AddComponent<Strada_PlayerHandler>();
  EXPECT_FALSE(handler->enabled());
  EXPECT_FALSE(handler->isActiveAndEnabled());
}

TEST_F(PlayerHandlerTest, AStalledOrStrayCarIsPutBackOnTheRoad) {
  StartRun();
  struct Case {
    const char* name;
    engine::Vec3 offset;  // added to the car position
    engine::Vec3 velocity;
  };
  const Case cases[] = {
      {"stopped", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {"off the side", {25.0f - kCarX, 0.0f, 0.0f}, {0.0f, 0.0f, 30.0f}},
  };
  for (const Case& c : cases) {
    // The offset is added to wherever the previous case left the car, so the order of the rows
    // matters.
    player->transform().SetPosition(player->transform().position() + c.offset);
    player->rigid->SetVelocity(c.velocity);
    const float z = player->transform().position().z;
    RunFrames(1);
    const engine::Vec3 p = player->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 0.05f) << c.name;
    // Recovery sets the car 5 m further on, in the middle of the road and rolling at 20 m/s; the 1
    // m tolerance covers travel within the frame.
    EXPECT_NEAR(p.z, z + 5.0f, 1.0f) << c.name;
    EXPECT_NEAR(CarVelocity().z, 20.0f, 1.0f) << c.name;
    EXPECT_FALSE(player->gameOver) << c.name;
  }
}

TEST_F(PlayerHandlerTest, ObstacleHitsSlowTheCarAndOpenTheDamageWindow) {
  StartRun();
  const float before = CarVelocity().z;
  manager->GotHit();
  EXPECT_NEAR(CarVelocity().z, before * 0.9f, 1e-3f);
  EXPECT_TRUE(manager->isReceivingDamage());
  RunGameSeconds(0.3f);
  manager->GotHit();
  // This is 0.6 s after the first hit, whose own 0.4 s window would be over. The second hit at 0.3
  // s moved the end to 0.7 s, and the next check comes at 0.72 s.
  RunGameSeconds(0.3f);
  EXPECT_TRUE(manager->isReceivingDamage());  // 0.4 s from the second hit
  RunGameSeconds(0.12f);
  EXPECT_FALSE(manager->isReceivingDamage());
  EXPECT_EQ(player->hitDir, 1);  // no shove on this stage
}

TEST_F(PlayerHandlerTest, OnChopperChaseHitsShoveLeftThenRight) {
  manager->currentLevel = LevelName::ChopperChase;
  StartRun();
  const float sideways = CarVelocity().x;
  manager->GotHit();
  // A hit first keeps 0.9 of the velocity, then shoves by more than 4 m/s towards the new hitDir.
  // From 0 the first hit might give -5; the second must then end above -4.5 + 4 = -0.5.
  EXPECT_LT(CarVelocity().x, sideways * 0.9f - 4.0f);
  EXPECT_EQ(player->hitDir, -1);
  const float afterFirst = CarVelocity().x;
  manager->GotHit();
  EXPECT_GT(CarVelocity().x, afterFirst * 0.9f + 4.0f);
  EXPECT_EQ(player->hitDir, 1);
}

TEST_F(PlayerHandlerTest, OncomingSideSecondsCountOnlyOnTwoWayStages) {
  StartRun();
  for (bool twoWay : {false, true}) {
    manager->twoWay = twoWay;
    // Multiplying by zero clears x before the car is set to -2, the oncoming side, so both passes
    // start from the same place across the road.
    player->transform().SetPosition(player->transform().position() * engine::Vec3(0.0f, 1.0f, 1.0f) +
                                    engine::Vec3(-2.0f, 0.0f, 0.0f));
    const float before = player->opposideDirectionTotal;
    RunGameSeconds(0.5f);
    EXPECT_NEAR(player->opposideDirectionTotal - before, twoWay ? 0.5f : 0.0f, 0.03f) << twoWay;
  }
  // About 2 m on the other side of the centre line, where the current stretch drops to zero.
  player->transform().SetPosition(player->transform().position() + engine::Vec3(4.0f, 0.0f, 0.0f));
  RunFrames(1);
  EXPECT_EQ(player->opposideDirectionCurrent, 0.0f);
}

TEST_F(PlayerHandlerTest, TheSteeringAndDamageHooksReachTheVehicleController) {
  engine::VehicleHooks& hooks = engine::VehicleController::Hooks();
  ASSERT_TRUE(hooks.isReceivingDamage);
  ASSERT_TRUE(hooks.superBoost);
  ASSERT_TRUE(hooks.steeringAngle);
  // The hooks are read again after each change, which shows that they follow the manager's live
  // state instead of a value taken at set-up.
  EXPECT_FALSE(hooks.isReceivingDamage());
  manager->GotHit();
  EXPECT_TRUE(hooks.isReceivingDamage());
  EXPECT_EQ(hooks.superBoost(), std::optional<bool>(false));
  manager->InstaBoost();
  EXPECT_EQ(hooks.superBoost(), std::optional<bool>(true));
  // The turn takes the short way across 180: -170 is the same heading as 190, and 190 - 170 = 20,
  // where plain subtraction would give -340.
  EXPECT_NEAR(hooks.steeringAngle(engine::EulerDegrees(0, 170, 0), engine::EulerDegrees(0, -170, 0)), 20.0f, 1e-3f);
}

}  // namespace
