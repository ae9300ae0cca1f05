/*
 * Plays real runs to their results screen and checks what the store keeps of them. Each run's bank
 * receipt supplies the expected numbers, since scores depend on the drive and cannot be written
 * down beforehand. The fixture crashes the car after a given time, copies the receipt and restarts
 * from the panel, so several runs follow one another in one session. The tests then compare sums,
 * bests and averages per stage, the values shared by all stages, and the race time, which is
 * stored for a finished race only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "game/hud/ResultsSession.h"
#include "game/progression/BestRecords.h"
#include "game/progression/StageAverages.h"
#include "game/progression/StageStats.h"

namespace {

// What one finished run banked, as the records keep it.
struct Kept {
  // Taken from the XP the run added, which equals its whole score.
  int score = 0;
  float runSeconds = 0.0f;
};

class RunRecordsTest : public ResultsSession {
 protected:
  // From the live countdown: drives `seconds`, crashes, waits for the results and restarts
  // from the panel.
  Kept CrashAfter(float seconds) {
    // After a restart this also waits for the stage to load again, so the helper works for the
    // first run and for those that follow.
    ReleaseCar();
    RunGameSeconds(seconds);
    player()->OnGameOver(0.0f);
    WaitForResults();
    const RunBankReceipt& bank = *manager().bankedRun();
    // Copied out before the restart below, because the receipt belongs to the manager and the next
    // run banks its own.
    const Kept kept{bank.xpAdded, bank.run.runSeconds};
    Tap(engine::Key::Return);
    RunFrames(1);
    return kept;
  }

  std::vector<Kept> Runs(const std::string& stage, std::initializer_list<float> lengths) {
    StartStage(stage);
    std::vector<Kept> kept;
    // The stage is started once; each later run begins from the restart at the end of the one
    // before.
    for (float seconds : lengths) kept.push_back(CrashAfter(seconds));
    return kept;
  }

  static int Sum(const std::vector<Kept>& runs) {
    int sum = 0;
    for (const Kept& k : runs) sum += k.score;
    return sum;
  }
  static int Best(const std::vector<Kept>& runs) {
    // Starting from zero makes an empty list give 0.
    int best = 0;
    for (const Kept& k : runs) best = std::max(best, k.score);
    return best;
  }
};

TEST_F(RunRecordsTest, SeveralRunsOfOneStageKeepItsBestAndSums) {
  // The longest run stands in the middle, so a record that simply kept the first or the last run
  // would not pass the time check.
  const std::vector<Kept> runs = Runs("MotorBay", {1.0f, 3.0f, 2.0f});
  const LevelName stage = LevelName::MotorBay;
  EXPECT_EQ(StoreKeys::StagePlayCount.For(stage).Get(), 3);
  EXPECT_EQ(StoreKeys::StageTotalScore.For(stage).Get(), Sum(runs));
  EXPECT_EQ(StoreKeys::StageBest.For(stage).Get(), Best(runs));
  EXPECT_EQ(StoreKeys::BestScore.Get(), static_cast<float>(Best(runs)));
  // Integer division, so the average drops its fraction.
  EXPECT_EQ(StageStats::AverageScore(stage), Sum(runs) / 3);
  float time = 0.0f;
  // Each run's time is rounded to hundredths before it is added, not the sum afterwards: 3.127 s
  // counts as 3.13.
  for (const Kept& k : runs) time += std::nearbyint(k.runSeconds * 100.0f) / 100.0f;
  EXPECT_FLOAT_EQ(StoreKeys::StageTotalTime.For(stage).Get(), time);
  EXPECT_EQ(StageStats::AverageDuration(stage), static_cast<int>(std::floor(time / 3.0f)));
  // The hundredth of slack covers that rounding, which may store slightly less than the run
  // lasted.
  EXPECT_GT(StoreKeys::BestTime.Get(), runs[1].runSeconds - 0.01f) << "the longest run";
  EXPECT_EQ(StoreKeys::Xp.Get(), Sum(runs));
  EXPECT_EQ(StoreKeys::TotalPlayCount.Get(), 3);
  EXPECT_EQ(StoreKeys::TotalPlayedCount.Get(), 3);
  EXPECT_EQ(StageAverages::Texts().size(), 1u);
}

TEST_F(RunRecordsTest, RunsOfTwoStagesKeepTheirOwnSumsAndShareThePersonalBests) {
  const std::vector<Kept> bay = Runs("MotorBay", {1.0f, 2.0f});
  // Starting the second stage must leave the first one's records in place, as the sums below rely
  // on both.
  const std::vector<Kept> coast = Runs("SunnyCoast", {3.0f, 1.0f});  // a new session on the same store
  EXPECT_EQ(StoreKeys::StagePlayCount.For(LevelName::MotorBay).Get(), 2);
  EXPECT_EQ(StoreKeys::StagePlayCount.For(LevelName::SunnyCoast).Get(), 2);
  EXPECT_EQ(StoreKeys::StageTotalScore.For(LevelName::MotorBay).Get(), Sum(bay));
  EXPECT_EQ(StoreKeys::StageTotalScore.For(LevelName::SunnyCoast).Get(), Sum(coast));
  EXPECT_EQ(StoreKeys::StageBest.For(LevelName::SunnyCoast).Get(), Best(coast));
  EXPECT_EQ(StoreKeys::BestScore.Get(), static_cast<float>(std::max(Best(bay), Best(coast))));
  EXPECT_EQ(StoreKeys::Xp.Get(), Sum(bay) + Sum(coast));

  const std::vector<std::string> averages = StageAverages::Texts();
  ASSERT_EQ(averages.size(), 2u);
  EXPECT_EQ(averages[0], "Motor Bay\nAVERAGE SCORE: " + std::to_string(Sum(bay) / 2) + "\nAVERAGE DURATION: " +
                             std::to_string(StageStats::AverageDuration(LevelName::MotorBay)) + " SECONDS");
  // Finding the text at position 0 makes this a prefix check; the duration after the average is
  // left open.
  EXPECT_EQ(averages[1].rfind("Sunny Coast\nAVERAGE SCORE: " + std::to_string(Sum(coast) / 2), 0), 0u) << averages[1];
  const std::vector<std::string> bests = BestRecords::Texts();
  // Two runs on each of two stages.
  EXPECT_EQ(bests.back(), "TOTAL PLAY COUNT: 4");
  EXPECT_EQ(bests[0], "BEST SCORE: " + std::to_string(std::max(Best(bay), Best(coast))));
}

TEST_F(RunRecordsTest, ARaceFinishedStoresItsTimeAndALostRaceStoresNone) {
  StartStage("ChopperChase", 1, true);
  // Set before the car is released, so the whole run is measured against the short distance.
  manager().goalLinePos = 330;  // the stage's own 3 km, shortened
  ReleaseCar();
  // A car that never gets there ends the loop after 60 s and fails the goal check instead of
  // hanging the test.
  const double giveUp = clock().unscaledTimeAsDouble() + 60.0;
  while (!player()->gameOver && clock().unscaledTimeAsDouble() < giveUp) engine().Frame();
  ASSERT_TRUE(manager().goal);
  // Read as soon as the run ends, to be compared with what the results then store.
  const float raceTime = manager().getTimeScore();
  ASSERT_GE(raceTime, 5.0f);
  WaitForResults();
  // A handle to the stored value, not a copy: each Get or Has asks the store again, so it can be
  // reused after the second run.
  const StoreKey<float> race = StoreKeys::StageRace.For(LevelName::ChopperChase);
  EXPECT_FLOAT_EQ(race.Get(), raceTime);
  EXPECT_FLOAT_EQ(manager().getRaceTime(LevelName::ChopperChase), raceTime);
  const std::vector<std::string>& records = manager().bankedRun()->recordsBroken;
  EXPECT_NE(std::find(records.begin(), records.end(), "raceChopperChase"), records.end());

  // A run lost before the line keeps the time, while its score still counts.
  race.Delete();
  Tap(engine::Key::Return);
  ReleaseCar();
  RunGameSeconds(1.0f);
  const int bestBefore = manager().getHighscore(LevelName::ChopperChase);
  player()->OnGameOver(0.0f);
  // Read right after the crash, before the results screen banks it.
  const int lostScore = WholeScore();
  WaitForResults();
  EXPECT_FALSE(race.Has());
  // Either run may have scored higher, so the expected best is the larger of the two.
  EXPECT_EQ(manager().getHighscore(LevelName::ChopperChase), std::max(bestBefore, lostScore));
  EXPECT_EQ(manager().bankedRun()->xpAdded, lostScore);
  // The lost race counts as a play just like the finished one.
  EXPECT_EQ(StoreKeys::StagePlayCount.For(LevelName::ChopperChase).Get(), 2);
}

}  // namespace
