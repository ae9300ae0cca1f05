/*
 * Plays whole autopilot runs, then opens the preference store in the same directory to compare
 * what was kept with what the run reported. Two runs sharing a directory show that totals add up,
 * while a run with every stage unlocked must leave coins, xp and best score unset. The store is
 * read only after a run has returned.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/store/PreferenceStore.h"
#include "game/session/StageRun.h"
#include "support/TempDir.h"

namespace {

// No time limit is set, so the caller can expect the game itself to end the run. A failed run is
// recorded as a test failure and yields an empty report, since a fatal assertion cannot be used in
// a function returning a value.
RunReport AutopilotRun(const TempDir& dir, uint64_t seed) {
  StageRunOptions options;
  options.stage = "MotorBay";
  options.seed = seed;
  options.autopilot = true;
  options.dataDir = dir.path();
  RunError error;
  const std::optional<StageRunResult> result = StageRun::Run(options, error);
  EXPECT_TRUE(result) << error.message;
  return result ? result->report : RunReport{};
}

TEST(BankedRunTest, AnAutopilotRunBanksItsCoinsXpAndBestAndTheNextRunAddsToThem) {
  TempDir dir;
  const RunReport first = AutopilotRun(dir, 6);
  ASSERT_NE(first.ended, "seconds") << "the run ended by itself";
  ASSERT_TRUE(first.bank);
  const int firstScore = static_cast<int>(first.score);
  const int firstCoins = first.bank->coinsBanked + first.bank->levelReward;
  EXPECT_GT(first.bank->coinsBanked, 0);
  EXPECT_EQ(first.bank->xpAdded, firstScore);
  EXPECT_EQ(first.DeterministicPart()["bank"]["coins_banked"], first.bank->coinsBanked);
  {
    // The inner block releases this store before the second run opens the same directory.
    auto store = engine::PreferenceStore::Open(dir.path()).store;
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Currency"), firstCoins);
    EXPECT_EQ(store->GetInt("xp"), firstScore);
    EXPECT_EQ(store->GetInt("bestMotorBay"), firstScore);
    EXPECT_EQ(store->GetInt("MotorBayPlayCount"), 1);
  }

  const RunReport second = AutopilotRun(dir, 8);
  ASSERT_TRUE(second.bank);
  const int secondScore = static_cast<int>(second.score);
  auto store = engine::PreferenceStore::Open(dir.path()).store;
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Currency"), firstCoins + second.bank->coinsBanked + second.bank->levelReward);
  EXPECT_EQ(second.bank->currency, store->GetInt("Currency"));
  EXPECT_EQ(store->GetInt("xp"), firstScore + secondScore);
  // The best score keeps the larger run while xp and total score add both: scores of 500 and 300
  // would give 500 here and 800 there.
  EXPECT_EQ(store->GetInt("bestMotorBay"), std::max(firstScore, secondScore));
  EXPECT_EQ(store->GetInt("MotorBayPlayCount"), 2);
  EXPECT_EQ(store->GetInt("MotorBayTotalScore"), firstScore + secondScore);
}

TEST(BankedRunTest, APlayThroughWithEveryStageUnlockedBanksNothing) {
  TempDir dir;
  StageRunOptions options;
  options.stage = "ChopperChase";
  options.seed = 6;
  options.autopilot = true;
  options.unlockAll = true;
  options.dataDir = dir.path();
  RunError error;
  ASSERT_TRUE(StageRun::Run(options, error)) << error.message;
  auto store = engine::PreferenceStore::Open(dir.path()).store;
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Currency"), 0);
  EXPECT_EQ(store->GetInt("xp"), 0);
  // Asking for the key itself also catches a best score written as 0.
  EXPECT_FALSE(store->HasKey("bestChopperChase"));
}

}  // namespace
