#include <gtest/gtest.h>

#include "game/core/RunSceneFixture.h"

namespace {

class NearMissTest : public RunSceneFixture {
 protected:
  NearMissTest() {
    StartRun();
    manager->cheatMode = true;  // keeps the meter from releasing a boost mid-sequence
    RunFrames(2);
  }
};

TEST_F(NearMissTest, DrivingPastATrafficCarAtSpeedCountsOnce) {
  // A parked car on the left lane line, 30 m ahead: the left ray sweeps along it.
  const engine::Vec3 centre = car->CenterOfMassPoint();
  AddTraffic({centre.x - 2.3f, centre.y, centre.z + 30.0f});
  const float scoreBefore = player->score;
  RunGameSeconds(2.0f);
  ASSERT_EQ(nearMissLog.size(), 1u);
  EXPECT_EQ(nearMissLog[0].side, Side::Left);
  EXPECT_EQ(nearMissLog[0].points, 50);
  EXPECT_EQ(player->nearMisses, 1);
  EXPECT_EQ(player->combo, 1);
  EXPECT_GE(player->score - scoreBefore, 50.0f);
  EXPECT_TRUE(player->currentTrafficCarNameLeft.empty());
  EXPECT_FALSE(player->gameOver);
}

TEST_F(NearMissTest, BothSidesInOneStepCountLeftFirst) {
  engine::GameObject* left = AddTraffic(BesideCar(Side::Left));
  engine::GameObject* right = AddTraffic(BesideCar(Side::Right));
  RunFrames(1);
  EXPECT_EQ(player->currentTrafficCarNameLeft, left->name());
  EXPECT_EQ(player->currentTrafficCarNameRight, right->name());
  left->transform().SetPosition(Behind());
  right->transform().SetPosition(Behind() + engine::Vec3(10.0f, 0.0f, 0.0f));
  RunFrames(1);
  ASSERT_EQ(nearMissLog.size(), 2u);
  EXPECT_EQ(nearMissLog[0].side, Side::Left);
  EXPECT_EQ(nearMissLog[0].points, 50);
  EXPECT_EQ(nearMissLog[1].side, Side::Right);
  EXPECT_EQ(nearMissLog[1].points, 66);  // the combo the left one raised
  EXPECT_EQ(player->combo, 2);
}

TEST_F(NearMissTest, PoliceBonusFollowsTheSharedFlag) {
  NearMiss(Side::Left, true);
  ASSERT_EQ(nearMissLog.size(), 1u);
  EXPECT_EQ(nearMissLog[0].points, 80);  // 30 for the police car + 50
  EXPECT_EQ(player->nearMissedCops, 1);

  // A police car on the left and a normal car on the right: the right hit rewrites the flag.
  engine::GameObject* cop = AddTraffic(BesideCar(Side::Left), true);
  engine::GameObject* normal = AddTraffic(BesideCar(Side::Right), false);
  RunFrames(1);
  cop->transform().SetPosition(Behind());
  normal->transform().SetPosition(Behind() + engine::Vec3(10.0f, 0.0f, 0.0f));
  RunFrames(1);
  ASSERT_EQ(nearMissLog.size(), 3u);
  EXPECT_EQ(nearMissLog[1].points, 66);   // combo 2, no police bonus
  EXPECT_EQ(nearMissLog[2].points, 100);  // combo 3
  EXPECT_EQ(player->nearMissedCops, 1);
}

TEST_F(NearMissTest, PointsGrowWithTheCombo) {
  struct Case {
    int comboBefore;
    int points;
  };
  const Case cases[] = {{0, 50}, {1, 66}, {2, 100}, {3, 133}, {5, 200}, {29, 1000}, {60, 1000}};
  for (const Case& c : cases) {
    player->combo = c.comboBefore;
    nearMissLog.clear();
    NearMiss(Side::Right);
    ASSERT_EQ(nearMissLog.size(), 1u) << c.comboBefore;
    EXPECT_EQ(nearMissLog[0].points, c.points) << "combo " << c.comboBefore + 1;
    EXPECT_EQ(player->combo, c.comboBefore + 1);
  }
}

TEST_F(NearMissTest, TheSpeedMustExceedTheScoreSpeed) {
  const float threshold = static_cast<float>(player->minimumSpeedForGainScore());
  struct Case {
    float speed;
    size_t counted;
  };
  const Case cases[] = {{threshold, 0}, {threshold + 0.01f, 1}, {threshold - 10.0f, 0}};
  for (const Case& c : cases) {
    nearMissLog.clear();
    engine::GameObject* traffic = AddTraffic(BesideCar(Side::Left));
    RunFrames(1);
    ASSERT_FALSE(player->currentTrafficCarNameLeft.empty());
    traffic->transform().SetPosition(Behind());
    player->speed = c.speed;  // what the step reads: the speed copied in the last frame
    RunFrames(1);
    EXPECT_EQ(nearMissLog.size(), c.counted) << c.speed;
    EXPECT_TRUE(player->currentTrafficCarNameLeft.empty());  // the record is gone either way
  }
}

TEST_F(NearMissTest, NoneDuringABoostButCountedOncePassedAfterIt) {
  manager->cheatMode = false;
  manager->ForceBoost(0.3f);
  engine::GameObject* traffic = AddTraffic(BesideCar(Side::Left));
  RunFrames(1);
  EXPECT_TRUE(player->currentTrafficCarNameLeft.empty());  // rays are not cast in a boost
  traffic->transform().SetPosition(Behind());
  RunFrames(1);
  EXPECT_TRUE(nearMissLog.empty());

  // A car still beside the player when the boost ends counts once it has been passed.
  RunGameSeconds(0.4f);
  ASSERT_FALSE(manager->playerSuperBoost);
  traffic->transform().SetPosition(BesideCar(Side::Left));
  RunFrames(1);
  traffic->transform().SetPosition(Behind());
  RunFrames(1);
  EXPECT_EQ(nearMissLog.size(), 1u);
}

TEST_F(NearMissTest, TriggersAndOtherLayersAreNotTraffic) {
  engine::GameObject* volume = AddTraffic(BesideCar(Side::Left));
  volume->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  engine::GameObject* barrier = AddTraffic(BesideCar(Side::Right));
  barrier->SetLayer(9);
  RunFrames(1);
  EXPECT_TRUE(player->currentTrafficCarNameLeft.empty());
  EXPECT_TRUE(player->currentTrafficCarNameRight.empty());
}

TEST_F(NearMissTest, ComboTimesOutAfterOnePointEightSeconds) {
  NearMiss(Side::Left);
  EXPECT_EQ(player->combo, 1);
  RunGameSeconds(1.7f);
  EXPECT_EQ(player->combo, 1);
  RunGameSeconds(0.15f);
  EXPECT_EQ(player->combo, 0);

  player->WreckedTraffic();  // wrecks are combo events too
  player->WreckedTraffic();
  EXPECT_EQ(player->combo, 2);
  EXPECT_EQ(player->comboTime, 0.0f);
}

}  // namespace
