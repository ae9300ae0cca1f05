/*
 * Drives the boost rules of a run: what starts a boost, what extends it, and what it pays when it
 * ends. Near misses go through real traffic boxes and physics frames, while wrecks, checkpoints
 * and golden cars are triggered by direct calls on the manager. Score, time left, meter and pop-up
 * text are then read from the player and HUD objects. Checks made straight after a call use tight
 * tolerances because no frame has passed, and those after frames allow for the time step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "game/app/StarAnim.h"
#include "game/core/RunSceneFixture.h"

namespace {

class SuperBoostTest : public RunSceneFixture {
 protected:
  // The base constructor has already built the scene and spawned the player, so each test body
  // begins with the countdown over and the car under control.
  SuperBoostTest() { StartRun(); }
  float BoostLeft() { return manager->superBoostEndTime - Now(); }
};

TEST_F(SuperBoostTest, FiveNearMissesReleaseAFiveSecondBoost) {
  for (int k = 0; k < 4; ++k) NearMiss(k % 2 == 0 ? Side::Left : Side::Right);
  EXPECT_FALSE(manager->playerSuperBoost);
  EXPECT_EQ(manager->currentNearMisses, 4);
  // Four of the five near misses needed: 4 / 5 = 0.8.
  EXPECT_FLOAT_EQ(bar->sliderTargetVal, 0.8f);  // the fill rises to it over the next frames

  // The fifth near miss is written out instead of calling NearMiss(), so the forward speed can be
  // read just before the frame that releases the boost.
  engine::GameObject* traffic = AddTraffic(BesideCar(Side::Left));
  RunFrames(1);
  traffic->transform().SetPosition(Behind());
  const float forwardBefore = CarVelocity().z;
  RunFrames(1);
  ASSERT_TRUE(manager->playerSuperBoost);
  EXPECT_NEAR(BoostLeft(), 5.0f, 0.03f);
  EXPECT_EQ(manager->currentNearMisses, 5);  // kept while the boost runs
  EXPECT_TRUE(bar->boostLook);
  EXPECT_GT(CarVelocity().z - forwardBefore, 8.0f);  // the 10 m/s kick

  // About 0.1 s of the 5 s remains, a fill near 0.02. The next 0.15 s takes the boost past its
  // end.
  RunGameSeconds(4.9f);
  EXPECT_TRUE(manager->playerSuperBoost);
  EXPECT_LT(bar->fillAmount(), 0.05f);  // drains with the remaining time
  RunGameSeconds(0.15f);
  EXPECT_FALSE(manager->playerSuperBoost);
  EXPECT_EQ(manager->currentNearMisses, 0);
  EXPECT_FALSE(bar->boostLook);
  EXPECT_NEAR(manager->longestBoost, 5.0f, 0.05f);
  EXPECT_NEAR(player->boostSecondsTotal, 5.0f, 0.05f);
}

// A checkpoint fills what is missing from the meter and adds 2 s to the clock, 30 to 32. No frame
// runs in between, so the boost is still at its full length.
TEST_F(SuperBoostTest, FourNearMissesThenACheckpointGiveAFullBoost) {
  for (int k = 0; k < 4; ++k) NearMiss(Side::Left);
  player->timeLeft = 30.0f;
  manager->BonusCheckpoint();
  EXPECT_TRUE(manager->playerSuperBoost);
  EXPECT_NEAR(BoostLeft(), 5.0f, 1e-4f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(player->timeLeft, 32.0f);
}

TEST_F(SuperBoostTest, WrecksPayOnlyInABoostAndNeverPushItPastFiveSeconds) {
  const float scoreBefore = player->score;
  const float timeBefore = player->timeLeft;
  manager->AddDuration(true);  // no boost: nothing at all
  EXPECT_EQ(manager->wrecks, 0);
  EXPECT_EQ(manager->wreckedCops, 0);
  EXPECT_EQ(player->score, scoreBefore);
  EXPECT_EQ(player->timeLeft, timeBefore);
  EXPECT_EQ(player->combo, 0);

  manager->InstaBoost();
  ASSERT_TRUE(manager->playerSuperBoost);
  RunGameSeconds(0.5f);
  player->timeLeft = 20.0f;
  // Each wreck adds 3 s to the run clock, so three take it from 20 to 29. The boost end has its
  // own ceiling, which is checked after every call.
  for (int k = 0; k < 3; ++k) {
    manager->AddDuration(false);
    EXPECT_LE(BoostLeft(), 5.0f + 1e-4f);
  }
  EXPECT_EQ(manager->wrecks, 3);
  EXPECT_EQ(player->combo, 3);
  EXPECT_FLOAT_EQ(player->timeLeft, 29.0f);
  EXPECT_EQ(popups->lastText, "WRECKED!\n+200");

  RunGameSeconds(2.0f);  // 3 s left: a wreck adds exactly 0.5 s
  const float left = BoostLeft();
  const float before = player->score;
  // A wrecked cop is counted in wreckedCops and pays 300 where an ordinary car pays 200. The boost
  // gains the same 0.5 s.
  manager->AddDuration(true);
  EXPECT_NEAR(BoostLeft(), left + 0.5f, 1e-4f);
  EXPECT_EQ(manager->wreckedCops, 1);
  EXPECT_NEAR(player->score - before, 300.0f, 0.01f);
  EXPECT_EQ(popups->lastText, "WRECKED!\n+300");
}

TEST_F(SuperBoostTest, PopUpOffsetsWalkTheShuffledTableAndWrap) {
  manager->InstaBoost();
  // Read once the boost is running, since AddDuration() does nothing without one. From here each
  // wreck moves the index by one.
  const int first = manager->posId;
  for (int k = 0; k < 9; ++k) manager->AddDuration(false);
  EXPECT_EQ(manager->posId, first);  // nine steps around the nine offsets
  // A sorted copy is compared because the shuffle makes the order unpredictable. This shows that
  // no offset was lost or doubled.
  std::array<int, 9> sorted = manager->pos;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::array<int, 9>{-125, -100, -75, -50, 0, 50, 75, 100, 125}));
}

// Wrecks every 0.5 s keep the boost topped up at 5 s; the last at 7 s lets it end at 12 s.
TEST_F(SuperBoostTest, ATwelveSecondBoostPaysTheLongBoostBonus) {
  manager->InstaBoost();
  const float start = Now();
  for (int k = 0; k < 14; ++k) {
    // 25 frames of 0.02 s make 0.5 s, so 14 rounds end at 7 s.
    RunFrames(25);
    manager->AddDuration(false);
  }
  float scoreBefore = player->score;
  while (manager->playerSuperBoost) {
    // Overwritten every frame, so after the loop it holds the score from just before the frame
    // that ended the boost. The difference is then the bonus plus one frame of speed score.
    scoreBefore = player->score;
    RunFrames(1);
  }
  const float speedScore = player->speed * 0.02f * 0.05f;
  EXPECT_NEAR(player->score - scoreBefore, 1000.0f + speedScore, 1.0f);
  EXPECT_NEAR(manager->longestBoost, 12.0f, 0.1f);
  EXPECT_NEAR(Now() - start, 12.0f, 0.1f);
}

TEST_F(SuperBoostTest, ARunEndingInALongBoostStillPaysItAtTheBaseValue) {
  manager->InstaBoost();
  // 20 rounds of 0.5 s make 10 s, and the 2.2 s below bring the boost to about 12.2 s. The last
  // top-up keeps it running until the kill.
  for (int k = 0; k < 20; ++k) {
    RunFrames(25);
    manager->AddDuration(false);
  }
  manager->MultiplierBonus();  // x2, which game over removes before the bonus
  ASSERT_EQ(manager->bonusMultiplier, 2);
  // Shorter than the 5 s life of the doubling, so the multiplier is still 2 when the player dies.
  // A payout of 2000 would mean the bonus was paid before the reset.
  RunGameSeconds(2.2f);
  const float scoreBefore = player->score;
  const float boostLength = manager->currentBoost;
  player->InstaKill();
  EXPECT_TRUE(manager->gameOver);
  EXPECT_FALSE(manager->playerSuperBoost);
  EXPECT_NEAR(player->score - scoreBefore, 1000.0f, 0.01f);
  // The record is cut down to hundredths of a second, not rounded: 12.347 would be kept as 12.34.
  EXPECT_FLOAT_EQ(manager->longestBoost, std::floor(boostLength * 100.0f) / 100.0f);
  EXPECT_GT(manager->longestBoost, 12.0f);
}

TEST_F(SuperBoostTest, GoldenCarDoublesScoresForFiveSecondsOfGameTime) {
  player->timeLeft = 20.0f;
  manager->MultiplierBonus();
  EXPECT_EQ(manager->bonusMultiplier, 2);
  EXPECT_TRUE(manager->playerSuperBoost);  // a full meter released a boost
  EXPECT_FLOAT_EQ(player->timeLeft, 22.0f);

  float before = player->score;
  manager->AddScore(100);
  EXPECT_FLOAT_EQ(player->score - before, 200.0f);
  // This second also makes room under the five-second ceiling. Without it, the 0.6 s that the
  // wreck adds below would be cut off.
  RunGameSeconds(1.0f);
  before = player->score;
  const float end = manager->superBoostEndTime;
  manager->AddDuration(true);
  // The cop's 300 points are doubled by the multiplier.
  EXPECT_EQ(popups->lastText, "WRECKED!\n+600");
  EXPECT_NEAR(player->score - before, 600.0f, 0.01f);
  EXPECT_NEAR(manager->superBoostEndTime - end, 0.6f, 1e-4f);  // 0.5 x 1.2

  manager->MultiplierBonus();  // a second golden car neither stacks nor extends
  EXPECT_EQ(manager->bonusMultiplier, 2);

  // Half speed: the wear-off waits for 5 s of game time, not of real time.
  clock().SetTimeScale(0.5f);
  // 7.5 s at half speed is 3.75 s, plus the 1 s already run. The next 0.6 s adds 0.3 s and reaches
  // 5.05 s. Had the second golden car restarted the timer, the multiplier would still be 2 then.
  RunRealSeconds(7.5f);  // 4.75 s of game time since the bonus
  EXPECT_EQ(manager->bonusMultiplier, 2);
  RunRealSeconds(0.6f);
  EXPECT_EQ(manager->bonusMultiplier, 1);
}

TEST_F(SuperBoostTest, MarkersRideOnTheCarAndWearOff) {
  // An empty builder is enough for the X2 marker, since only its position and active state are
  // checked. The star needs StarAnim because that component plays its exit and hides it.
  manager->multiplierTemplate = engine::Template("X2", [](engine::GameObject&) {});
  manager->starTemplate = engine::Template("Star", [](engine::GameObject& o) { o.AddComponent<StarAnim>(); });
  manager->MultiplierBonus();
  engine::GameObject* x2 = manager->multiplierX2.get();
  ASSERT_NE(x2, nullptr);
  EXPECT_TRUE(x2->activeSelf());
  EXPECT_EQ(x2->transform().parent(), &player->transform());
  const engine::Vec3 offset = x2->transform().position() - player->transform().position();
  EXPECT_NEAR(offset.y, 1.4f, 1e-3f);
  EXPECT_NEAR(offset.z, -1.0f, 1e-3f);
  RunGameSeconds(5.05f);
  EXPECT_FALSE(x2->activeSelf());
  EXPECT_EQ(manager->bonusMultiplier, 1);

  manager->BonusCheckpoint();
  engine::GameObject* star = manager->star.get();
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(star->activeSelf());
  const float restY = star->transform().localPosition().y;
  RunGameSeconds(2.05f);
  ASSERT_TRUE(star->activeSelf()) << "the exit animation takes a second";
  // The exit is stepped in real seconds in two parts, 0.5 s and 0.55 s, to catch the star halfway
  // up and then just after its one-second animation.
  RunRealSeconds(0.5f);
  EXPECT_GT(star->transform().localPosition().y, restY) << "it rises as it leaves";
  RunRealSeconds(0.55f);
  EXPECT_FALSE(star->activeSelf());  // its exit animation hides it
  EXPECT_NEAR(star->transform().localPosition().y, 10.0f, 1e-4f);

  RunGameSeconds(2.0f);  // the checkpoint's boost runs out
  manager->MultiplierBonus();
  EXPECT_EQ(manager->multiplierX2.get(), x2);  // made once, then reused
  EXPECT_TRUE(x2->activeSelf());
}

TEST_F(SuperBoostTest, NearMissPointsFollowTheMultiplier) {
  // Cheat mode keeps the near misses from filling the meter, so no boost interferes with the
  // multiplier set by hand.
  manager->cheatMode = true;
  manager->bonusMultiplier = 2;
  NearMiss(Side::Left);
  NearMiss(Side::Left, true);
  ASSERT_EQ(nearMissLog.size(), 2u);
  EXPECT_EQ(nearMissLog[0].points, 100);
  // Only the 50-point part is doubled, 50 x 1.333 x 2 = 133.3. The 30 is added once, giving 163.3.
  EXPECT_EQ(nearMissLog[1].points, 163);  // 30 + 50 x (2 / 1.5) x 2, truncated
}

TEST_F(SuperBoostTest, BonusTimeIsCappedAndEndsWithTheClock) {
  player->timeLeft = 37.0f;
  // 37 + 5 is cut to the 40 s cap, yet the pop-up shows the 5 s asked for and not the 3 s gained.
  manager->AddBonusTime(5);
  EXPECT_FLOAT_EQ(player->timeLeft, 40.0f);
  EXPECT_EQ(popups->lastText, "TIME\n+5");

  struct Case {
    float before, add, after;
  };
  const Case cases[] = {{0.5f, 3.0f, 3.5f}, {39.0f, 3.0f, 40.0f}, {10.0f, 0.0f, 10.0f}};
  for (const Case& c : cases) {
    player->timeLeft = c.before;
    player->AddTime(c.add);
    EXPECT_FLOAT_EQ(player->timeLeft, c.after) << c.before << " + " << c.add;
  }
  // Outside time attack AddTime() changes nothing, so the clock keeps the 10 s left by the last
  // row.
  manager->timeAttack = false;
  player->AddTime(3.0f);
  EXPECT_FLOAT_EQ(player->timeLeft, 10.0f);
}

TEST_F(SuperBoostTest, ForceBoostNeverShortensARunningBoost) {
  manager->InstaBoost();
  const float end = manager->superBoostEndTime;
  manager->ForceBoost(1.0f);
  EXPECT_EQ(manager->superBoostEndTime, end);
  manager->cheatMode = true;
  // The boost from InstaBoost() is still running here, so the last check holds only because
  // resetting the meter ends it.
  manager->ResetMeter();
  NearMiss(Side::Left);
  EXPECT_EQ(manager->currentNearMisses, 0);  // cheat mode: the meter never fills
  EXPECT_FALSE(manager->playerSuperBoost);
}

}  // namespace
