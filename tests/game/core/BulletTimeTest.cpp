/*
 * Checks how slow motion eases the time scale down to a quarter, holds it and returns to normal,
 * with the physics step scaled to match. Its length is measured on the unscaled clock, so the
 * tests advance real seconds and read the clock afterwards. Pausing, restoring and disabling are
 * each tried while it is active.
 */
#include "game/core/BulletTime.h"

#include <gtest/gtest.h>

#include "game/support/GameFixture.h"

namespace {

class BulletTimeTest : public GameFixture {
 protected:
  BulletTimeTest() {
    engine::GameObject* holder = engine::CreateObject("GameManager");
    bullet = holder->AddComponent<BulletTime>();
    RunFrames(1);
  }
  BulletTime* bullet = nullptr;
};

TEST_F(BulletTimeTest, EasesToAQuarterInRealTimeAndBackAfterTheRealDuration) {
  const float normalStep = clock().fixedDeltaTime();
  EXPECT_FLOAT_EQ(bullet->origFixedDeltaTime, normalStep);
  bullet->DoBulletTime(true, 2.0f);
  const double start = clock().unscaledTimeAsDouble();

  float previous = clock().timeScale();
  bool snapped = false;
  // Stops at 1.9 s, short of the 2 s requested, so the end of the effect cannot fall inside the
  // loop.
  while (clock().unscaledTimeAsDouble() - start < 1.9) {
    RunFrames(1);
    const float scale = clock().timeScale();
    EXPECT_LE(scale, previous);
    EXPECT_GE(scale, 0.25f);
    // The step follows the scale the frame started with.
    EXPECT_NEAR(clock().fixedDeltaTime(), previous * 0.02f, 1e-6f);
    previous = scale;
    // Compares exactly on purpose: the easing has to land on 0.25 and not merely come close to it.
    snapped = snapped || scale == 0.25f;
  }
  EXPECT_TRUE(snapped);
  EXPECT_TRUE(bullet->isBulletTime);

  RunRealSeconds(0.15f);  // past the 2 s of real time, although far less game time went by
  EXPECT_FALSE(bullet->isBulletTime);
  EXPECT_FLOAT_EQ(clock().fixedDeltaTime(), normalStep);
  RunRealSeconds(1.5f);
  EXPECT_FLOAT_EQ(clock().timeScale(), 1.0f);
  EXPECT_FALSE(bullet->animBusy);
}

TEST_F(BulletTimeTest, EndsOnTheRealClockWhilePausedWithoutEasing) {
  const float normalStep = clock().fixedDeltaTime();
  bullet->DoBulletTime(true, 2.0f);
  RunFrames(3);
  const float slowed = clock().timeScale();
  EXPECT_LT(slowed, 1.0f);
  clock().SetTimeScale(0.0f);  // the pause menu
  // Outlasts the 2 s while the game clock stands still, so the flag and the physics step must
  // recover although the scale stays 0.
  RunRealSeconds(2.1f);
  EXPECT_FALSE(bullet->isBulletTime);
  EXPECT_FLOAT_EQ(clock().timeScale(), 0.0f);  // no easing while paused
  EXPECT_FLOAT_EQ(clock().fixedDeltaTime(), normalStep);
  clock().SetTimeScale(slowed);  // resumed where it was
  RunRealSeconds(1.5f);
  EXPECT_FLOAT_EQ(clock().timeScale(), 1.0f);
}

TEST_F(BulletTimeTest, RestoreAndDisableGiveNormalTimeAtOnce) {
  const float normalStep = clock().fixedDeltaTime();
  // The first pass ends the effect through Restore, the second by disabling the component; both
  // must act at once, without a frame in between.
  for (bool byDisable : {false, true}) {
    bullet->DoBulletTime(true, 5.0f);
    RunRealSeconds(1.0f);
    ASSERT_LT(clock().timeScale(), 0.5f);
    if (byDisable) {
      bullet->SetEnabled(false);
    } else {
      bullet->Restore();
    }
    EXPECT_FLOAT_EQ(clock().timeScale(), 1.0f) << byDisable;
    EXPECT_FLOAT_EQ(clock().fixedDeltaTime(), normalStep) << byDisable;
    EXPECT_FALSE(bullet->animBusy);
    bullet->SetEnabled(true);
    // Asks for normal time so that the second pass does not begin with leftovers of the first.
    bullet->DoBulletTime(false, 0.0f);
  }
}

}  // namespace
