/*
 * Plays short runs to their end and checks the results panel against what was banked. A test
 * starts a stage, lets the car go, brings about an ending, notes the score and time at that
 * moment, and then waits for the panel's labels to finish counting. Those labels are compared with
 * each other and with the saved coins, experience and play counts. The later tests leave the
 * results screen, or end the run again, and check that a run is paid once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "game/app/GeneralManager.h"
#include "game/core/Strada_OptionsHandler.h"
#include "game/core/utils/MyUtils.h"
#include "game/hud/ResultsSession.h"
#include "game/progression/ScoreManager.h"

namespace {

enum class Ending { Crash, TimeUp, InstantKill, Goal };

// One ending on one stage, with the title the panel should show for it.
struct EndingCase {
  const char* name;
  const char* stage;
  Ending ending;
  const char* title;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class ResultsScreenTest : public ResultsSession {
 protected:
  // A level's worth of points already, so a short run gains no level and no reward.
  static constexpr int kStartXp = 3000;

  // Brings about the ending and runs frames until the game reports that it is over. The limit of
  // 60 seconds is measured in unscaled time, so slow motion cannot stretch it. A failed assertion
  // here returns from this helper alone; the calling test carries on.
  void End(Ending ending) {
    switch (ending) {
      case Ending::Crash: player()->OnGameOver(0.0f); break;
      // Leaves a sliver of time, so the countdown reaches zero by itself in the following frames.
      case Ending::TimeUp: player()->timeLeft = 0.05f; break;
      case Ending::InstantKill: player()->InstaKill(); break;
      case Ending::Goal: break;  // driven to
    }
    const double giveUp = clock().unscaledTimeAsDouble() + 60.0;
    while (!player()->gameOver && clock().unscaledTimeAsDouble() < giveUp) engine().Frame();
    ASSERT_TRUE(player()->gameOver);
  }

  // What the run banked, read back from the panel's labels.
  int ShownLineSum() {
    // Adds the six earning rows, without the stage bonus, which is worked out from this sum.
    Strada_GameOverPanel& p = panel();
    return ShownInt(p.totalDistanceMoney) + ShownInt(p.totalNearMissMoney) + ShownInt(p.totalBoostSecMoney) +
           ShownInt(p.totalBoostWreckMoney) + ShownInt(p.totalOppositeDirectionMoney) + ShownInt(p.totalDurationMoney);
  }
};

class EndingTest : public ResultsScreenTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTest, ShowsHowTheRunEndedWithItsLinesAndBanksExactlyTheShownTotal) {
  const EndingCase& c = GetParam();
  const bool goal = c.ending == Ending::Goal;
  StartStage(c.stage, 1, goal);  // the autopilot keeps the car out of traffic on the way to the goal
  // Set before the car is released, so the run's score is added to a known amount.
  StoreKeys::Xp.Set(kStartXp);
  const int coinsBefore = StoreKeys::Currency.Get();
  // A short way to the line, still more than the shortest race time from the countdown's end.
  if (goal) manager().goalLinePos = 330;
  ReleaseCar();
  RunGameSeconds(1.5f);
  End(c.ending);
  // Score, time and near misses are taken as the run ends, before the wait, to have figures that
  // do not come from the labels.
  const int score = WholeScore();
  const float runSeconds = manager().getTimeScore();
  const int nearMisses = player()->nearMisses;
  WaitForResults();

  Strada_GameOverPanel& p = panel();
  EXPECT_EQ(Shown(p.busted), c.title);
  if (goal) {
    EXPECT_EQ(Shown(p.totalScore), MyUtils::floatToTimecodeString(runSeconds));
  } else if (manager().goalLinePos > 0) {
    const std::string progress = Shown(p.totalScore);  // one decimal and a percent sign: "12.3%"
    // The shortest valid text, such as "5.0%", has four characters, with the point third from the
    // end.
    EXPECT_TRUE(progress.size() >= 4 && progress.back() == '%' && progress[progress.size() - 3] == '.') << progress;
    // A distance of 0.369 gives 369 / 30 = 12.3 percent. The tolerance is just over the 0.05 that
    // rounding to one decimal can take away.
    EXPECT_NEAR(std::stof(Shown(p.totalScore)), player()->distance * 1000.0f / 30.0f, 0.06f);
  } else {
    EXPECT_EQ(Shown(p.totalScore), std::to_string(score));
  }
  EXPECT_EQ(Shown(p.totalNearMiss), std::to_string(nearMisses));
  EXPECT_EQ(ShownInt(p.totalNearMissMoney), nearMisses * p.totalNearMissMoneyMP());
  EXPECT_EQ(ShownInt(p.totalBoostWreckMoney), ShownInt(p.totalBoostWrecks) * 5);
  EXPECT_EQ(Shown(p.totalDuration), MyUtils::floatToTimeString(runSeconds));
  // Part coins are dropped: 12.5 seconds give 3.75, paid as 3.
  EXPECT_EQ(ShownInt(p.totalDurationMoney), static_cast<int>(std::floor(runSeconds * 0.3f)));
  // Paid on the distance before the label rounded it to hundredths.
  const float rate = static_cast<float>(p.totalDistanceMoneyMP());
  // The label can be off by 0.005 of a distance unit, which is worth 0.005 * rate coins, and
  // rounding to whole coins adds up to one more. At a rate of 100 that allows 1.5 coins.
  EXPECT_NEAR(static_cast<float>(ShownInt(p.totalDistanceMoney)), std::stof(Shown(p.totalDistance)) * rate, 0.005f * rate + 1.0f);
  EXPECT_EQ(Shown(p.totalOppositeDirection), "0") << "both stages are one-way";
  EXPECT_EQ(Shown(p.totalOppositeDirectionMoney), "0");

  const float multiplier = ScoreManager::Instance->getMultiplier();
  const float base = static_cast<float>(ShownLineSum());
  EXPECT_EQ(Shown(p.totalStageBonus), "X " + MyUtils::floatText(multiplier));
  // Bonus and total are each rounded down, and still add up because the base is a whole number: 37
  // at a multiplier of 1.5 gives a bonus of 18 and a total of 55, which is 37 + 18.
  EXPECT_EQ(ShownInt(p.totalStageBonusMoney), static_cast<int>(std::floor(base * (multiplier - 1.0f))));
  const int total = ShownInt(p.totalMoney);
  EXPECT_EQ(total, static_cast<int>(std::floor(base * multiplier)));
  EXPECT_GT(total, 0);
  EXPECT_EQ(StoreKeys::Currency.Get(), coinsBefore + total);
  EXPECT_EQ(ShownInt(p.currency), coinsBefore + total);
  // Experience grows by the score, not by the coins.
  EXPECT_EQ(StoreKeys::Xp.Get(), kStartXp + score);
  // The panel is shown over the stage, so the stage's scene must still be the active one.
  EXPECT_EQ(session().engine().scenes().activeSceneName(), c.stage);
}

// Crash and instant kill share a title. ChopperChase has a goal line, so running out of time there
// shows progress in percent, where MotorBay shows the score.
INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    ::testing::Values(EndingCase{"CrashOnMotorBay", "MotorBay", Ending::Crash, "BUSTED"},
                      EndingCase{"TimeUpOnMotorBay", "MotorBay", Ending::TimeUp, "TIME'S UP!"},
                      EndingCase{"InstantKillOnMotorBay", "MotorBay", Ending::InstantKill, "BUSTED"},
                      EndingCase{"TimeUpBeforeTheGoalOnChopperChase", "ChopperChase", Ending::TimeUp, "TIME'S UP!"},
                      EndingCase{"GoalOnChopperChase", "ChopperChase", Ending::Goal, "FINISHED!"}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// The two loops stop 0.05 seconds either side of one real second, which pins the delay from both
// directions. The run must be banked by the time the panel appears, not when the rows finish
// counting.
TEST_F(ResultsScreenTest, TheResultsWaitARealSecondAndTheRowsCountUpToTheirCoins) {
  StartRun();
  RunGameSeconds(1.0f);
  End(Ending::Crash);
  const double endedAt = clock().unscaledTimeAsDouble();
  while (clock().unscaledTimeAsDouble() < endedAt + 0.95) engine().Frame();
  EXPECT_FALSE(resultsShown()) << "bullet time does not stretch the real-time wait";
  EXPECT_FALSE(manager().bankedRun());
  while (clock().unscaledTimeAsDouble() < endedAt + 1.05) engine().Frame();
  ASSERT_TRUE(resultsShown());
  ASSERT_TRUE(manager().bankedRun());
  EXPECT_EQ(Shown(panel().totalMoney), "0") << "counting starts from 0";
  // The balance label already holds the new sum while the total beside it still starts from 0.
  EXPECT_EQ(Shown(panel().currency), std::to_string(StoreKeys::Currency.Get())) << "the bank is not counted";
  WaitForResults();
  EXPECT_EQ(ShownInt(panel().totalMoney), manager().bankedRun()->coinsBanked);
}

TEST_F(ResultsScreenTest, ALevelGainedIsAnnouncedAndRewardedOnTopOfTheEarnings) {
  std::vector<std::pair<std::string, std::string>> shown;
  const auto banners = GeneralManager::OnBannerShown.Subscribe(
      [&shown](const BannerData& banner) { shown.emplace_back(banner.title, banner.unlockName); });
  StartStage();
  // One point short of level 1, so any score above zero gains the level.
  StoreKeys::Xp.Set(static_cast<int>(ScoreManager::neededXp(1)) - 1);
  ReleaseCar();
  RunGameSeconds(2.0f);
  End(Ending::Crash);
  const int score = WholeScore();
  ASSERT_GT(score, 0);
  WaitForResults();
  const RunBankReceipt& bank = *manager().bankedRun();
  EXPECT_EQ(bank.newLevel, 1);
  EXPECT_EQ(bank.levelReward, 100);
  // The level's 100 coins go to the balance but are not part of the total shown for the run.
  EXPECT_EQ(StoreKeys::Currency.Get(), ShownInt(panel().totalMoney) + 100);
  EXPECT_EQ(ShownInt(panel().currency), StoreKeys::Currency.Get());
  EXPECT_EQ(bank.stagesUnlocked, std::vector<int>{1}) << "SunnyCoast's level lock is 1";
  RunRealSeconds(8.0f);  // the notices show one after the other
  GeneralManager::OnBannerShown.Unsubscribe(banners);
  const std::vector<std::pair<std::string, std::string>> announced{{"LEVEL UP!!!", "1"}, {"STAGE\nUNLOCKED!", "Sunny Coast"}};
  // Looks for the two notices side by side and in this order; other banners may come before or
  // after them.
  EXPECT_TRUE(std::search(shown.begin(), shown.end(), announced.begin(), announced.end()) != shown.end());

  // A second run in the same test shows that the level and the unlocked stage are not announced
  // again.
  Tap(engine::Key::Return);  // the panel's restart has the focus
  ReleaseCar();
  RunGameSeconds(1.0f);
  End(Ending::Crash);
  WaitForResults();
  EXPECT_FALSE(manager().bankedRun()->newLevel) << "the level was gained in the run before";
  EXPECT_TRUE(manager().bankedRun()->stagesUnlocked.empty());
}

TEST_F(ResultsScreenTest, RestartFromThePanelPlaysAgainWithoutPayingTheRunTwice) {
  StartRun();
  RunGameSeconds(1.0f);
  End(Ending::Crash);
  WaitForResults();
  const int coins = StoreKeys::Currency.Get();
  const int xp = StoreKeys::Xp.Get();
  // A Ref turns false once its object is destroyed, which is how the reload is noticed below.
  engine::Ref<Strada_GamePlayHandler> before = &handler();
  Tap(engine::Key::Return);
  RunFrames(2);
  EXPECT_FALSE(before) << "the stage was loaded again";
  EXPECT_FALSE(handler().gameStarted);
  EXPECT_FALSE(resultsShown());
  // Long enough for a late payment from the old run to show up in the balance.
  RunRealSeconds(3.0f);
  EXPECT_EQ(StoreKeys::Currency.Get(), coins);
  EXPECT_EQ(StoreKeys::Xp.Get(), xp);
  EXPECT_EQ(StoreKeys::StagePlayCount.For(LevelName::MotorBay).Get(), 1);
  EXPECT_EQ(StoreKeys::TotalPlayedCount.Get(), 1);
  RunGameSeconds(1.2f);
  EXPECT_TRUE(handler().gameStarted) << "a fresh countdown ran";
}

TEST_F(ResultsScreenTest, TheMenuButtonAsksForTheMainMenuWithTheRunBanked) {
  StartRun();
  bool menuLoaded = false;
  // The menu's builder just sets a flag, so the test sees the scene being loaded without needing a
  // real menu.
  session().engine().scenes().Register("MainMenu", [&menuLoaded](engine::Scene&) { menuLoaded = true; });
  RunGameSeconds(1.0f);
  End(Ending::TimeUp);
  WaitForResults();
  const int coins = StoreKeys::Currency.Get();
  // Restart has the focus when the panel opens; one step right reaches the menu button.
  Tap(engine::Key::RightArrow);
  Tap(engine::Key::Return);
  RunFrames(1);
  EXPECT_TRUE(menuLoaded);
  EXPECT_EQ(session().engine().scenes().activeSceneName(), "MainMenu");
  EXPECT_FALSE(manager().gameSceneLoaded);
  EXPECT_EQ(StoreKeys::Currency.Get(), coins);
  EXPECT_EQ(StoreKeys::StagePlayCount.For(LevelName::MotorBay).Get(), 1);
}

// The pause menu's restart within the closing second leaves the scene before either closing
// routine has run: the run is banked on the way out, once.
TEST_F(ResultsScreenTest, ARestartBeforeTheResultsBanksTheRunOnTheWayOut) {
  StartRun();
  RunGameSeconds(1.0f);
  End(Ending::Crash);
  const int score = WholeScore();
  // Well inside the one-second wait, so nothing has been banked yet, as the next line confirms.
  RunRealSeconds(0.4f);
  ASSERT_FALSE(manager().bankedRun());
  Tap(engine::Key::Escape);
  engine::FindObjectOfType<Strada_OptionsHandler>()->RestartGame();
  ASSERT_TRUE(manager().bankedRun()) << "banked at once";
  // Copied, so the checks after the reload compare with the receipt as it was at the restart.
  const RunBankReceipt bank = *manager().bankedRun();
  RunRealSeconds(3.0f);
  EXPECT_EQ(StoreKeys::Xp.Get(), score);
  EXPECT_EQ(StoreKeys::Currency.Get(), bank.currency);
  EXPECT_GT(bank.coinsBanked, 0);
  EXPECT_EQ(StoreKeys::StagePlayCount.For(LevelName::MotorBay).Get(), 1);
  EXPECT_EQ(StoreKeys::TotalPlayedCount.Get(), 1);
  EXPECT_FALSE(resultsShown()) << "the new scene's panel waits for its own run";
}

// Ends the run again by three other routes, two before the results and one after them, and stores
// the score once more by hand. Coins, experience and the play count must stay as the first ending
// left them.
TEST_F(ResultsScreenTest, LaterEndingsAndClosingsOfTheSameRunPayNothing) {
  StartRun();
  RunGameSeconds(1.0f);
  End(Ending::Crash);
  player()->InstaKill();
  manager().GameOver(false);
  WaitForResults();
  const int coins = StoreKeys::Currency.Get();
  const int xp = StoreKeys::Xp.Get();
  manager().StoreHighscore(WholeScore());
  manager().GameOver(true);
  RunRealSeconds(2.0f);
  EXPECT_EQ(StoreKeys::Currency.Get(), coins);
  EXPECT_EQ(StoreKeys::Xp.Get(), xp);
  EXPECT_EQ(StoreKeys::StagePlayCount.For(LevelName::MotorBay).Get(), 1);
}

}  // namespace
