/*
 * Follows a finished run from its tally to the store: what it earns, how its figures are rounded,
 * which records it raises and what levels, stages and cars it opens. Earnings are worked out from
 * plain values, while the other tests use the fixture's real store and a started score manager.
 * Banking needs the stage selected and the run started first, because the multiplier and the
 * starting level come from there. The last tests run engine frames to watch two text tickers built
 * from the stored figures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/progression/BestRecords.h"
#include "game/progression/ProgressionFixture.h"
#include "game/progression/RunBank.h"
#include "game/progression/RunEarnings.h"
#include "game/progression/StageAverages.h"
#include "game/progression/StageStats.h"
#include "game/progression/StoreKeys.h"

namespace {

// 100 per kilometre, 10 per near miss, and 5 for each boost second, wreck and oncoming second.
RunEarnings::Rates SpecRates() { return {100, 10, 5, 5, 5}; }

// Sets neither oncoming seconds nor the two-way mark, so those keep their defaults until a test
// needs them.
RunTally TwoMinuteRun() {
  RunTally run;
  run.distance = 2.5f;
  run.nearMisses = 12;
  run.boostSeconds = 8.5f;
  run.wrecks = 4;
  run.runSeconds = 120.0f;
  return run;
}

TEST(RunEarningsTest, EachFigurePaysItsLineAndTheStageMultiplierAddsItsShare) {
  const RunEarnings e = RunEarnings::Of(TwoMinuteRun(), SpecRates(), 1.5f);
  EXPECT_EQ(e.duration, 36);
  EXPECT_EQ(e.distance, 250);
  EXPECT_EQ(e.nearMisses, 120);
  EXPECT_EQ(e.boost, 42);
  EXPECT_EQ(e.wrecks, 20);
  EXPECT_EQ(e.opposite, 0);
  EXPECT_EQ(e.base, 468.0f);
  EXPECT_EQ(e.stageBonus, 234);
  EXPECT_EQ(e.total, 702.0f);
  EXPECT_EQ(e.banked, 702);
}

TEST(RunEarningsTest, OncomingSecondsPayOnlyOnTwoWayStagesAndTheMultiplierStaysWithinOneAndTwo) {
  RunTally run = TwoMinuteRun();
  // 10.3 seconds at 5 make 51.5, paid as 51: the fraction is cut, not rounded. They pay nothing
  // until the stage is marked as two-way.
  run.oppositeSeconds = 10.3f;
  EXPECT_EQ(RunEarnings::Of(run, SpecRates(), 1.0f).opposite, 0);
  run.twoWay = true;
  EXPECT_EQ(RunEarnings::Of(run, SpecRates(), 1.0f).opposite, 51);
  // A multiplier of 0.5 is raised to 1, so the run banks the plain 468 + 51 = 519. One of 3 is
  // lowered to 2 and doubles it.
  const RunEarnings low = RunEarnings::Of(run, SpecRates(), 0.5f);
  EXPECT_EQ(low.multiplier, 1.0f);
  EXPECT_EQ(low.stageBonus, 0);
  EXPECT_EQ(low.banked, 519);
  EXPECT_EQ(RunEarnings::Of(run, SpecRates(), 3.0f).banked, 2 * 519);
}

class RecordsTest : public ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    scores = &StartScoreManager();
  }
  // Selecting the stage comes first because it sets the multiplier used for the earnings. Starting
  // the run notes the level held before it and allows the search for opened stages and cars again.
  RunBankReceipt Bank(const RunTally& run) {
    scores->SelectLevel(run.stage);
    scores->GameStart();
    return RunBank::Bank(run, RunEarnings::Of(run, SpecRates(), scores->getMultiplier()));
  }
  static RunTally Race(LevelName stage, float seconds, bool goal) {
    RunTally run;
    run.stage = stage;
    run.score = 800.0f;
    run.runSeconds = seconds;
    run.goal = goal;
    // The same goal line goes to every stage passed in, even a score stage, so a test can show
    // that it does not turn one into a race.
    run.goalLinePos = 4500;
    return run;
  }
  // Follows the engine's clock instead of counting frames, and may run past the end by part of a
  // frame.
  void RunFor(float seconds) {
    const double end = engine->clock().timeAsDouble() + seconds;
    while (engine->clock().timeAsDouble() < end) engine->Frame();
  }
  // A ticker on a label as the menu builds it: fields set before it wakes.
  template <class Ticker>
  std::pair<engine::Text*, engine::Ref<Ticker>> MakeTicker() {
    engine::GameObject* object = engine::CreateObject("Ticker");
    // Kept inactive while it is put together, because a component on an active object would wake
    // before its label is assigned.
    object->SetActive(false);
    auto* label = object->AddComponent<engine::Text>();
    label->SetEnabled(false);
    // Held by a reference that turns false when the component is removed, which is how the
    // averages test sees a ticker take itself away.
    engine::Ref<Ticker> ticker = object->AddComponent<Ticker>();
    ticker->text = label;
    object->SetActive(true);
    engine->Frame();
    return {label, ticker};
  }
  // Records are named by their store key, such as "BestDistance" or "raceDuskAndDawn".
  static bool Raised(const RunBankReceipt& bank, std::string_view key) {
    return std::find(bank.recordsBroken.begin(), bank.recordsBroken.end(), key) != bank.recordsBroken.end();
  }

  ScoreManager* scores = nullptr;
};

// A run's three figures and the form each must have in the store. Distance is rounded to
// hundredths with a half going to the even digit, total boost is cut to tenths and the longest
// boost to hundredths.
struct RoundingCase {
  const char* name;
  float distance, boostSeconds, longestBoost;
  float storedDistance, storedBoost, storedLongest;
};

void PrintTo(const RoundingCase& c, std::ostream* out) { *out << c.name; }

class StoredRoundingTest : public RecordsTest, public testing::WithParamInterface<RoundingCase> {};

TEST_P(StoredRoundingTest, TheRunIsStoredInItsRoundedForms) {
  const RoundingCase& c = GetParam();
  RunTally run;
  run.score = 1234.9f;
  run.distance = c.distance;
  run.boostSeconds = c.boostSeconds;
  run.longestBoost = c.longestBoost;
  run.runSeconds = 61.005f;
  scores->Enkat(run);
  EXPECT_EQ(StoreKeys::BestScore.Get(), 1234.0f);
  EXPECT_EQ(StoreKeys::BestDistance.Get(), c.storedDistance);
  EXPECT_EQ(StoreKeys::BestBoostSecondTotal.Get(), c.storedBoost);
  EXPECT_EQ(StoreKeys::BestBoost.Get(), c.storedLongest);
  EXPECT_EQ(StoreKeys::StageTotalDist.For(LevelName::MotorBay).Get(), c.storedDistance);
  // The default tally belongs to Motor Bay, so that stage's sums receive the same rounded distance
  // and the score cut to a whole number.
  EXPECT_EQ(StoreKeys::StageTotalScore.For(LevelName::MotorBay).Get(), 1234);
}

INSTANTIATE_TEST_SUITE_P(Rounding, StoredRoundingTest,
                         testing::Values(RoundingCase{"HalfGoesToEvenBelow", 2.125f, 12.39f, 3.999f, 2.12f, 12.3f, 3.99f},
                                         RoundingCase{"HalfGoesToEvenAbove", 2.375f, 0.05f, 0.019f, 2.38f, 0.0f, 0.01f}),
                         [](const testing::TestParamInfo<RoundingCase>& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, BestsRiseOnlyWhenBeatenAndTotalsAddUp) {
  // The stored best equals the score of the coming run, which must not count as beating it.
  StoreKeys::BestScore.Set(5000.0f);
  RunTally run;
  run.score = 5000.0f;
  run.nearMisses = 7;
  run.policeNearMisses = 2;
  run.wreckedCops = 3;
  std::vector<std::string> raised = scores->Enkat(run);
  EXPECT_EQ(StoreKeys::BestScore.Get(), 5000.0f);
  EXPECT_EQ(std::count(raised.begin(), raised.end(), "BestScore"), 0);
  EXPECT_EQ(std::count(raised.begin(), raised.end(), "BestNearMissCount"), 1);
  run.nearMisses = 7;
  raised = scores->Enkat(run);
  EXPECT_EQ(std::count(raised.begin(), raised.end(), "BestNearMissCount"), 0) << "equal is not beaten";
  // Two runs of 2 near misses and 3 wrecks add up to 4 and 6, while the best of a single run stays
  // at 2.
  EXPECT_EQ(StoreKeys::TotalNearMissedCopsCount.Get(), 4);
  EXPECT_EQ(StoreKeys::TotalWreckedCopsCount.Get(), 6);
  EXPECT_EQ(StoreKeys::BestNearMissedCopsCount.Get(), 2);
}

TEST_F(RecordsTest, StageAveragesAreTakenFromTheSums) {
  // The scores sum to 5501, and a third of that, 1833.67, is cut to 1833. The distances are 2, 3
  // and 3.501 km, whose mean of about 2.83 is kept to hundredths.
  for (float score : {1000.0f, 2000.0f, 2501.0f}) {
    RunTally run;
    run.stage = LevelName::KazeRoad;
    run.score = score;
    run.distance = 1.0f + score / 1000.0f;
    run.runSeconds = 40.0f + score / 100.0f;
    scores->Enkat(run);
  }
  EXPECT_EQ(StageStats::PlayCount(LevelName::KazeRoad), 3);
  EXPECT_EQ(StageStats::AverageScore(LevelName::KazeRoad), 1833);
  EXPECT_EQ(StageStats::AverageDuration(LevelName::KazeRoad), 58);  // (50 + 60 + 65.01) / 3
  EXPECT_FLOAT_EQ(StageStats::AverageDistance(LevelName::KazeRoad), 2.83f);
  // No plays means no count to divide by, so the average is given as 0.
  EXPECT_EQ(StageStats::AverageScore(LevelName::MotorBay), 0) << "a stage never finished";
}

TEST_F(RecordsTest, ARaceFinishedKeepsItsBestTimeAndALostOrTooShortOneNone) {
  const StoreKey<float> race = StoreKeys::StageRace.For(LevelName::DuskAndDawn);
  // The goal was not reached, so 60 seconds leave no race time behind, though they would beat the
  // times that follow.
  EXPECT_FALSE(Raised(Bank(Race(LevelName::DuskAndDawn, 60.0f, false)), "raceDuskAndDawn"));
  EXPECT_FALSE(race.Has());
  EXPECT_EQ(StoreKeys::StageBest.For(LevelName::DuskAndDawn).Get(), 800) << "the score counts either way";
  EXPECT_TRUE(Raised(Bank(Race(LevelName::DuskAndDawn, 95.25f, true)), "raceDuskAndDawn"));
  EXPECT_EQ(race.Get(), 95.25f);
  // For a race lower is better, so 97 seconds do not replace 95.25.
  EXPECT_FALSE(Raised(Bank(Race(LevelName::DuskAndDawn, 97.0f, true)), "raceDuskAndDawn"));
  EXPECT_EQ(race.Get(), 95.25f);
  Bank(Race(LevelName::DuskAndDawn, 4.9f, true));
  EXPECT_EQ(race.Get(), 95.25f) << "under five seconds is no time";
  // Taken as a real time, 3 seconds could not be beaten by any time that counts. Treated as none,
  // it gives way to 120.
  race.Set(3.0f);  // below five counts as no time yet
  Bank(Race(LevelName::DuskAndDawn, 120.0f, true));
  EXPECT_EQ(race.Get(), 120.0f);
  Bank(Race(LevelName::SunnyCoast, 30.0f, true));
  EXPECT_FALSE(StoreKeys::StageRace.For(LevelName::SunnyCoast).Has()) << "a score stage keeps no time";
}

// The default stage has a multiplier of 1, so the run banks 468 coins. Its score of 4321.7 gives
// 4321 experience, enough for level 1, whose reward of 100 brings the balance to 568.
TEST_F(RecordsTest, OneBankWritesTheWholeRunInOneFrame) {
  RunTally run = TwoMinuteRun();
  run.score = 4321.7f;
  const RunBankReceipt bank = Bank(run);
  EXPECT_EQ(bank.xpAdded, 4321);
  EXPECT_EQ(bank.coinsBanked, 468);
  EXPECT_EQ(bank.newLevel, 1);
  EXPECT_EQ(bank.levelReward, 100);
  EXPECT_EQ(bank.currency, 568);
  EXPECT_TRUE(Raised(bank, "bestMotorBay"));
  EXPECT_TRUE(Raised(bank, "BestDistance"));
  // The bank has changed the store in memory only. Writing it out is left to the end of the frame.
  EXPECT_TRUE(store->dirty());
  engine->Frame();
  EXPECT_FALSE(store->dirty()) << "committed at the end of the frame";
  // The engine goes first because it drives the store. Opening the same directory again shows that
  // the values reached the disk.
  engine.reset();  // a restart of the game
  store.reset();
  OpenStore();
  EXPECT_EQ(store->GetInt("Currency"), 568);
  EXPECT_EQ(store->GetInt("xp"), 4321);
  EXPECT_EQ(store->GetInt("bestMotorBay"), 4321);
  EXPECT_EQ(store->GetInt("MotorBayPlayCount"), 1);
}

TEST_F(RecordsTest, LevelsGainedTogetherGiveOneAnnouncementAndOneReward) {
  StoreKeys::Xp.Set(static_cast<int>(ScoreManager::neededXp(19)));
  // Starting the run notes level 19 as the one to compare with at its end, so the experience has
  // to be set before.
  scores->GameStart();
  ASSERT_EQ(scores->previousLevel, 19);
  scores->AddXp(static_cast<int>(ScoreManager::neededXp(21) - ScoreManager::neededXp(19)));
  scores->UpdateGameOverData();
  EXPECT_EQ(scores->previousLevel, 21);
  // The reward is 100 times the level reached, 21, paid once. Paying level 20 as well would give
  // 4100.
  EXPECT_EQ(StoreKeys::Currency.Get(), 2100);
  scores->UpdateGameOverData();
  EXPECT_EQ(StoreKeys::Currency.Get(), 2100) << "no second reward for the same levels";
}

TEST_F(RecordsTest, StagesAndCarsOpenedByTheRunAreFoundOnce) {
  scores->SelectLevel(LevelName::SunnyCoast);
  scores->GameStart();
  StoreKeys::Xp.Set(static_cast<int>(ScoreManager::neededXp(4)));
  scores->UpdateGameOverData();
  EXPECT_EQ(scores->recentStages, (std::vector<int>{1, 2}));  // level locks 1 and 3
  EXPECT_EQ(scores->recentCars, std::vector<int>{1});         // the car of level 4
  StoreKeys::Xp.Set(static_cast<int>(ScoreManager::neededXp(10)));
  // Level 10 would open further stages, but the search has already been made for this run and
  // starting a new one is what allows it again.
  scores->UpdateGameOverData();
  EXPECT_EQ(scores->recentStages, (std::vector<int>{1, 2})) << "checked once per run";

  // A car unlocked by the diamonds of the stage played.
  StoreKeys::Xp.Set(0);
  // Experience is back at 0, so a car found in this run can only come from the diamonds collected
  // next.
  scores->GameStart();
  for (int i = 0; i < 3; ++i) scores->AddStar(LevelName::SunnyCoast);
  scores->UpdateGameOverData();
  EXPECT_EQ(scores->recentCars, std::vector<int>{5});  // Ranger: three diamonds on Sunny Coast
}

TEST_F(RecordsTest, LeaderboardValuesRestoreLostProgress) {
  // Index 3 is a score stage, so the value is stored as its best score. Experience rises to level
  // 10 and the stage becomes owned.
  scores->overrideHighscore(3, 1500);
  EXPECT_EQ(StoreKeys::StageBest.For(LevelName::AsaDistrict).Get(), 1500);
  EXPECT_EQ(StoreKeys::Xp.Get(), 174940);
  EXPECT_EQ(scores->currentLevel, 10);
  EXPECT_EQ(StoreKeys::StageBought.For(LevelName::AsaDistrict).Get(), 1);
  // Index 7 is a race stage, so the value is taken as a time in seconds, and experience rises to
  // level 15.
  scores->overrideHighscore(7, 95.25f);
  EXPECT_EQ(StoreKeys::StageRace.For(LevelName::ChopperChase).Get(), 95.25f);
  EXPECT_EQ(StoreKeys::Xp.Get(), static_cast<int>(ScoreManager::neededXp(15)));
  EXPECT_EQ(StoreKeys::StageBought.For(LevelName::ChopperChase).Get(), 1);
  scores->overrideHighscore(0, 10.0f);   // no goal line
  scores->overrideHighscore(8, 0.0f);    // no time
  scores->overrideHighscore(12, 900);    // no such stage
  scores->overrideHighscore(5, 0);       // no score
  EXPECT_FALSE(StoreKeys::StageRace.For(LevelName::MotorBay).Has());
  EXPECT_FALSE(StoreKeys::StageRace.For(LevelName::DuskAndDawn).Has());
  EXPECT_FALSE(StoreKeys::StageBest.For(LevelName::KazeRoad).Has());
}

TEST_F(RecordsTest, TheBestRecordsTickerShowsEveryTextInTurnWithABlankBetween) {
  StoreKeys::BestDistance.Set(2.12f);
  StoreKeys::TotalPlayCount.Set(9);
  StoreKeys::StageBought.For(LevelName::AsaDistrict).Set(1);
  const std::vector<std::string> texts = BestRecords::Texts();
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(texts[1], "BEST DISTANCE: 2.12 KM");
  EXPECT_EQ(texts[8], "STAGES UNLOCKED: 2/5");
  EXPECT_EQ(texts[9], "TOTAL PLAY COUNT: 9");

  auto [label, ticker] = MakeTicker<BestRecords>();
  EXPECT_TRUE(label->enabled());
  EXPECT_EQ(label->text, "");
  std::vector<std::string> sorted = ticker->data;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> expected = texts;
  std::sort(expected.begin(), expected.end());
  // The ticker shuffles its copy, so both lists are sorted before they are compared.
  EXPECT_EQ(sorted, expected) << "the same texts, shuffled";
  // The three steps land at about 0.3, 2.9 and 3.2 seconds: within the first text, in the gap
  // after it and within the next text.
  RunFor(0.3f);
  EXPECT_EQ(label->text, ticker->data[1]) << "the first shown is the second of the list";
  RunFor(2.6f);
  EXPECT_EQ(label->text, "") << "the blank between";
  RunFor(0.3f);
  EXPECT_EQ(label->text, ticker->data[2]);
}

TEST_F(RecordsTest, TheAveragesTickerCyclesOnlyWithTwoStagesOrMore) {
  const auto makeTicker = [this] { return MakeTicker<StageAverages>(); };
  auto [none, noneTicker] = makeTicker();
  // With no finished stage the ticker removes itself and leaves the label disabled, as it was
  // built.
  EXPECT_FALSE(noneTicker) << "nothing to show: removed";
  EXPECT_FALSE(none->enabled());

  RunTally run;
  run.score = 1500.0f;
  run.runSeconds = 62.4f;
  scores->Enkat(run);
  auto [one, oneTicker] = makeTicker();
  // A single stage needs no cycling: its text is written once, the label is enabled and the ticker
  // removes itself. The 62.4 seconds are shown as 62.
  EXPECT_FALSE(oneTicker);
  EXPECT_TRUE(one->enabled());
  EXPECT_EQ(one->text, "Motor Bay\nAVERAGE SCORE: 1500\nAVERAGE DURATION: 62 SECONDS");

  run.stage = LevelName::DuskAndDawn;
  scores->Enkat(run);
  auto [two, twoTicker] = makeTicker();
  ASSERT_TRUE(twoTicker);
  EXPECT_EQ(twoTicker->r, 2.9f);
  RunFor(0.3f);
  // Unlike the best records, this list is not shuffled. The search from position 0 tests whether
  // the text starts with the name.
  EXPECT_EQ(two->text.rfind("Motor Bay", 0), 0u) << "the first of the list comes first";
  // Brings the time to about 3.5 seconds, past the first text and on to the second stage.
  RunFor(3.2f);
  EXPECT_EQ(two->text.rfind("Dusk And Dawn", 0), 0u);
}

}  // namespace
