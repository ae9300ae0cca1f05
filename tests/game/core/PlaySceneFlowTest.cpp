/*
 * Runs the play scene through the life of a run: countdown, pause, crash, stored result and
 * restart. Each test calls StartStage() first, then moves time on and reads the outcome from the
 * handler, the player, GameManager::Instance, the camera-independent car state or the stored
 * counters. RunGameSeconds follows the scaled game clock and RunRealSeconds the unscaled one, and
 * the choice matters because a pause sets the scale to 0 and a crash lowers it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/app/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_OptionsHandler.h"
#include "game/support/PlaySession.h"

namespace {

using engine::Key;

class PlaySceneFlowTest : public PlaySessionTest {
 protected:
  // Looked up afresh on each call, so it finds the new car after a restart has replaced the scene.
  // It is null while the handler has no player.
  engine::VehicleController* car() {
    return handler().player ? handler().player->GetComponent<engine::VehicleController>() : nullptr;
  }
  // Also false when the options handler or its menu does not exist, so a false result proves a
  // closed menu only after an earlier true one.
  bool pauseMenuShown() {
    auto* options = engine::FindObjectOfType<Strada_OptionsHandler>();
    return options && options->pausedMenu && options->pausedMenu->activeSelf();
  }
};

TEST_F(PlaySceneFlowTest, TheCarRollsAt22UncontrolledAndNothingScoresUntilTheCountdownEnds) {
  StartStage();
  ASSERT_NE(car(), nullptr);
  EXPECT_NEAR(car()->rigidbody()->velocity().z, 22.0f, 0.5f);
  EXPECT_FALSE(car()->canControl);
  // The two waits bracket the end of the countdown: still locked after 3.9 s, released by 4.1 s. A
  // start time of 0 marks a run that has not begun.
  RunGameSeconds(3.9f);
  EXPECT_FALSE(handler().gameStarted);
  EXPECT_FALSE(car()->canControl);
  EXPECT_EQ(player()->score, 0.0f);
  EXPECT_EQ(GameManager::Instance->gameStartTime, 0.0f);
  EXPECT_GT(car()->rigidbody()->velocity().z, 18.0f) << "the car keeps rolling on its spawn speed";
  RunGameSeconds(0.2f);
  EXPECT_TRUE(handler().gameStarted);
  EXPECT_TRUE(car()->canControl);
  EXPECT_GT(GameManager::Instance->gameStartTime, 0.0f);
}

TEST_F(PlaySceneFlowTest, PausingStopsTheCountdownWhileTheMusicPlaysOn) {
  StartStage();
  RunGameSeconds(1.0f);
  Tap(Key::Escape);
  ASSERT_TRUE(handler().paused);
  EXPECT_EQ(clock().timeScale(), 0.0f);
  EXPECT_TRUE(pauseMenuShown());
  engine::AudioSource* music = SoundManager::Instance->music.get();
  ASSERT_NE(music, nullptr);
  const float musicBefore = music->time();
  const float gameBefore = clock().time();
  // Six seconds is longer than the whole countdown of about four, so a countdown on real time
  // would have ended during this wait.
  RunRealSeconds(6.0f);
  EXPECT_FALSE(handler().gameStarted) << "the countdown waits on game time";
  EXPECT_EQ(clock().time(), gameBefore);
  EXPECT_TRUE(music->isPlaying());
  // Not-equal rather than greater, so a track that wraps to its beginning during the wait still
  // passes.
  EXPECT_NE(music->time(), musicBefore) << "the music ignores the listener pause";
  Tap(Key::Escape);
  EXPECT_FALSE(handler().paused);
  EXPECT_EQ(clock().timeScale(), 1.0f);
  EXPECT_FALSE(pauseMenuShown());
  // With the second before the pause this makes 3.8 s of game time, just short of the start; the
  // next 0.3 s brings it to 4.1 s.
  RunGameSeconds(2.8f);
  EXPECT_FALSE(handler().gameStarted) << "the paused seconds do not count";
  RunGameSeconds(0.3f);
  EXPECT_TRUE(handler().gameStarted);
}

// Losing focus only ever pauses: a run must not drive on while the window is away.
TEST_F(PlaySceneFlowTest, LosingFocusPausesAndNeverResumes) {
  StartStage();
  engine().NotifyFocus(false);
  RunFrames(1);
  EXPECT_TRUE(handler().paused);
  EXPECT_EQ(clock().timeScale(), 0.0f);
  engine().NotifyFocus(true);
  RunFrames(1);
  EXPECT_TRUE(handler().paused) << "getting focus back does not resume";
  // A second loss tells a plain pause from a toggle: Escape flips the state, but a focus handler
  // that did the same would resume here.
  engine().NotifyFocus(false);
  RunFrames(1);
  EXPECT_TRUE(handler().paused) << "losing focus while paused keeps the pause";
  EXPECT_EQ(clock().timeScale(), 0.0f);
  Tap(engine::Key::Escape);
  EXPECT_FALSE(handler().paused) << "the player resumes";
  EXPECT_EQ(clock().timeScale(), 1.0f);
}

TEST_F(PlaySceneFlowTest, TheResultIsStoredOneRealSecondAfterACrashDespiteBulletTime) {
  StartStage();
  // Long enough to pass the countdown, so the crash ends a run that has really started.
  RunGameSeconds(4.2f);
  ASSERT_TRUE(handler().gameStarted);
  player()->OnGameOver(1.0f);
  RunFrames(1);
  EXPECT_FALSE(handler().gameplayCanvas->activeSelf()) << "the HUD hides at once";
  // Unscaled time, because the crash slows the game clock. The loops below step single frames to
  // 0.95 s and then to 1.05 s, so the write has to fall within that tenth of a second.
  const double endedAt = clock().unscaledTimeAsDouble();
  RunRealSeconds(0.5f);
  EXPECT_LT(clock().timeScale(), 1.0f) << "a crash slows the game down";
  while (clock().unscaledTimeAsDouble() < endedAt + 0.95) engine().Frame();
  EXPECT_EQ(engine::Prefs::GetInt("TotalPlayedCount", 0), 0);
  EXPECT_EQ(engine::Prefs::GetInt("TotalPlayCount", 0), 0) << "both run counters wait for the result";
  while (clock().unscaledTimeAsDouble() < endedAt + 1.05) engine().Frame();
  EXPECT_EQ(engine::Prefs::GetInt("TotalPlayedCount", 0), 1);
  EXPECT_EQ(engine::Prefs::GetInt("TotalPlayCount", 0), 1) << "and are written in the same frame's commit";
  EXPECT_EQ(handler().totalPlayedCount, 1);
}

TEST_F(PlaySceneFlowTest, ARunEndedTwiceIsCountedOnce) {
  StartStage();
  RunGameSeconds(4.2f);
  player()->OnGameOver(1.0f);
  // The run is ended three times through two entry points, twice by the player and once directly
  // by the manager; the wait then outlasts the one-second delay before the result is stored.
  player()->OnGameOver(0.0f);
  GameManager::Instance->GameOver(false);
  RunRealSeconds(1.2f);
  EXPECT_EQ(StoreKeys::TotalPlayCount.Get(), 1);
  EXPECT_EQ(StoreKeys::TotalPlayedCount.Get(), 1);
}

// A counter kept for years stops at the top of its range instead of turning negative (the
// sanitized build stopped on the overflow, the release build stored -2147483648).
TEST_F(PlaySceneFlowTest, RunCountersAtTheTopOfTheirRangeStayThere) {
  constexpr int kMost = std::numeric_limits<int>::max();
  StartStage();
  StoreKeys::TotalPlayCount.Set(kMost);
  StoreKeys::TotalPlayedCount.Set(kMost);
  StoreKeys::StagePlayCount.For(LevelName::MotorBay).Set(kMost);
  // The currency is held to the same rule as the counters: whatever the run pays out must leave it
  // at the top, neither wrapped nor lowered.
  StoreKeys::Currency.Set(kMost);
  handler().totalPlayedCount = kMost;  // as the scene would have read it at its start
  RunGameSeconds(4.2f);
  player()->OnGameOver(1.0f);
  RunRealSeconds(1.2f);
  EXPECT_EQ(StoreKeys::TotalPlayCount.Get(), kMost);
  EXPECT_EQ(StoreKeys::TotalPlayedCount.Get(), kMost);
  EXPECT_EQ(StoreKeys::StagePlayCount.For(LevelName::MotorBay).Get(), kMost);
  EXPECT_EQ(StoreKeys::Currency.Get(), kMost);
}

TEST_F(PlaySceneFlowTest, RestartReloadsTheStageWithAFreshRun) {
  StartStage();
  RunGameSeconds(6.0f);
  ASSERT_TRUE(handler().gameStarted);
  ASSERT_GT(player()->distance, 0.0f);
  // A Ref tests false once its object is destroyed, where a plain pointer to the old handler would
  // dangle. Calls to handler() after the reload fetch the new one.
  engine::Ref<Strada_GamePlayHandler> before = &handler();
  handler().RestartGame();
  // Through the blank loader scene and back to the stage.
  RunFrames(2);
  EXPECT_FALSE(before) << "the old scene is gone";
  while (engine().scenes().activeSceneName() != "MotorBay" && clock().unscaledTime() < 60.0f) RunFrames(1);
  // The extra frame lets the new scene run before its state is read. The loop above also ends when
  // the unscaled clock reaches 60 s, so a stage that fails to load cannot hang the test.
  RunFrames(1);
  EXPECT_FALSE(handler().gameStarted);
  EXPECT_EQ(GameManager::Instance->gameStartTime, 0.0f);
  EXPECT_EQ(player()->score, 0.0f);
  // Back at the spawn speed, not the speed reached in the first run, and the countdown has to pass
  // again before the start.
  EXPECT_NEAR(car()->rigidbody()->velocity().z, 22.0f, 0.5f);
  RunGameSeconds(4.1f);
  EXPECT_TRUE(handler().gameStarted);
}

TEST_F(PlaySceneFlowTest, LowBeamsAreOnForNightAndRainStagesOnly) {
  const struct {
    const char* stage;
    bool lowBeams;
  } cases[] = {{"MotorBay", false}, {"TsukiHighway", true}, {"NowhereBridge", true}, {"KazeRoad", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    StartStage(c.stage);
    // A failed ASSERT leaves the whole test, so the stages after this one are not tried; the trace
    // names the stage that failed.
    ASSERT_NE(car(), nullptr);
    EXPECT_EQ(car()->lowBeamHeadLightsOn, c.lowBeams);
  }
}

}  // namespace
