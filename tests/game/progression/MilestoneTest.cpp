/*
 * Checks that a run's milestones are reached in order, one rung per frame, and that each pays its
 * bonus, queues its banner and, on a ladder's last rung, reports an achievement. The session tests
 * change values on a live player or game manager, advance frames and read what three event
 * subscriptions collected. The ladder test runs the same steps over a table of six ladders. The
 * last tests drive the milestone checker directly with a run whose values are fixed by hand, so
 * exact comparisons and payments can be seen without any driving.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/app/GeneralManager.h"
#include "game/core/GameManager.h"
#include "game/progression/MilestoneRun.h"
#include "game/progression/RunMilestones.h"
#include "game/progression/ScoreManager.h"
#include "game/services/GPManager.h"
#include "game/support/PlaySession.h"

namespace {

// One ladder as the player meets it: the run value it watches, its rungs, the banner of each
// and the achievement of its last rung.
struct LadderCase {
  const char* name;
  MilestoneCategory category;
  // Writes the watched value into whichever object holds it. The two counters of whole events on
  // the player and the game manager take the float cut to an integer.
  std::function<void(GameManager&, Strada_PlayerHandler&, float)> set;
  // Runs parallel to the titles: rung k is announced by title k, so both lists need the same
  // length.
  std::vector<int> rungs;
  std::vector<std::string> titles;
  std::string achievement;  // empty: none
};

// Lets the test framework print a case by its name instead of as raw bytes.
void PrintTo(const LadderCase& c, std::ostream* out) { *out << c.name; }

std::vector<LadderCase> Ladders() {
  return {
      {"Score", MilestoneCategory::Score, [](GameManager&, Strada_PlayerHandler& p, float v) { p.score = v; },
       {5000, 10000, 15000, 20000, 30000},
       {"SCORE 5000\nEXCEEDED!", "SCORE 10000\nEXCEEDED!", "SCORE 15000\nEXCEEDED!", "SCORE 20000\nEXCEEDED!",
        "SCORE 30000\nEXCEEDED!"},
       "achievement_professional_player"},
      {"Distance", MilestoneCategory::Distance, [](GameManager&, Strada_PlayerHandler& p, float v) { p.distance = v; },
       {1, 3, 5, 7, 10},
       {"OVER 1KM!", "OVER 3KM!", "OVER 5KM!", "OVER 7KM!", "OVER 10KM!"},
       "achievement_too_far"},
      {"NearMisses", MilestoneCategory::NearMisses,
       [](GameManager&, Strada_PlayerHandler& p, float v) { p.nearMisses = static_cast<int>(v); },
       {10, 20, 30, 40, 50},
       {"10 NEAR\nMISSES!", "20 NEAR\nMISSES!", "30 NEAR\nMISSES!", "40 NEAR\nMISSES!", "50 NEAR\nMISSES!"},
       "achievement_road_hog"},
      {"BoostSeconds", MilestoneCategory::BoostSeconds,
       [](GameManager&, Strada_PlayerHandler& p, float v) { p.boostSecondsTotal = v; },
       {8, 15, 25, 30, 45},
       {"8 SECONDS\nON BOOST!", "15 SECONDS\nON BOOST!", "25 SECONDS\nON BOOST!", "30 SECONDS\nON BOOST!",
        "45 SECONDS\nON BOOST!"},
       ""},
      {"RunTime", MilestoneCategory::RunTime, [](GameManager& gm, Strada_PlayerHandler&, float v) { gm.timeScoreDebug = v; },
       {20, 45, 60, 90, 120},
       {"20 SECONDS!", "45 SECONDS!", "ONE MINUTE!", "90 SECONDS!", "TWO MINUTES!"},
       ""},
      {"Wrecks", MilestoneCategory::Wrecks,
       [](GameManager& gm, Strada_PlayerHandler&, float v) { gm.wrecks = static_cast<int>(v); },
       {10, 20, 30, 40, 50},
       {"10 CARS\nWRECKED!", "20 CARS\nWRECKED!", "30 CARS\nWRECKED!", "40 CARS\nWRECKED!", "50 CARS\nWRECKED!"},
       "achievement_demolition_derby"},
  };
}

// A live run in the real session, noting the milestones reached, the banners they queued and
// the achievements reported.
class MilestoneSessionTest : public PlaySessionTest {
 protected:
  // The subscriptions come after the countdown, so the lists hold only what happens once the run
  // is under way. The manager pointers are taken after the stage has started, when their instances
  // exist.
  void SetUp() override {
    StartStage();
    RunGameSeconds(4.2f);  // past the countdown
    ASSERT_TRUE(handler().gameStarted);
    gm = GameManager::Instance;
    general = GeneralManager::Instance;
    reachedId = RunMilestones::OnReached.Subscribe([this](const MilestoneReached& m) { reached.push_back(m); });
    shownId = GeneralManager::OnBannerShown.Subscribe([this](const BannerData& b) { shown.push_back(b); });
    achievementId = GPManager::OnAchievementReported.Subscribe(
        [this](std::string_view id, double progress) { achievements.push_back(std::string(id) + "@" + std::to_string(progress)); });
  }
  // The events are static and their callbacks capture this fixture, so they are removed before it
  // goes away. Otherwise a later test's milestone would call into a destroyed object.
  void TearDown() override {
    RunMilestones::OnReached.Unsubscribe(reachedId);
    GeneralManager::OnBannerShown.Unsubscribe(shownId);
    GPManager::OnAchievementReported.Unsubscribe(achievementId);
    PlaySessionTest::TearDown();
  }

  // Every banner queued so far, in order: those shown and those still waiting.
  std::vector<BannerData> Banners() const {
    // Banners already shown left the queue earlier, so they come before those still waiting.
    // Together they give the full order without running long enough to display them all.
    std::vector<BannerData> all = shown;
    all.insert(all.end(), general->bannerJono.begin(), general->bannerJono.end());
    return all;
  }
  // Driving moves the other watched values too, so a test looks only at the category it changes.
  std::vector<MilestoneReached> ReachedOf(MilestoneCategory category) const {
    std::vector<MilestoneReached> of;
    for (const MilestoneReached& m : reached) {
      if (m.category == category) of.push_back(m);
    }
    return of;
  }

  GameManager* gm = nullptr;
  GeneralManager* general = nullptr;
  std::vector<MilestoneReached> reached;
  std::vector<BannerData> shown;
  std::vector<std::string> achievements;
  engine::SubscriptionId reachedId = 0, shownId = 0, achievementId = 0;
};

class LadderTest : public MilestoneSessionTest, public testing::WithParamInterface<LadderCase> {};

// For rung k the value is first set just below the target and then exactly on it, with one frame
// after each. The rung must be reported in the second frame only, with rung number k + 1 and a
// bonus of 30, 60, 90, 120 or 150.
TEST_P(LadderTest, EachRungInOrderPaysItsBonusWithItsBannerAndTheLastReportsOnce) {
  const LadderCase& ladder = GetParam();
  for (size_t k = 0; k < ladder.rungs.size(); ++k) {
    SCOPED_TRACE(ladder.titles[k]);
    const float target = static_cast<float>(ladder.rungs[k]);
    // Nine tenths, such as 4500 for a target of 5000, leaves room for what one frame of driving
    // may add by itself.
    ladder.set(*gm, *player(), target * 0.9f);
    RunFrames(1);
    EXPECT_EQ(ReachedOf(ladder.category).size(), k) << "not reached below its target";
    ladder.set(*gm, *player(), target);
    RunFrames(1);
    const std::vector<MilestoneReached> of = ReachedOf(ladder.category);
    // Fatal on purpose: the checks below read the last element, which an empty list does not have.
    ASSERT_EQ(of.size(), k + 1);
    EXPECT_EQ(of.back().target, ladder.rungs[k]);
    EXPECT_EQ(of.back().rung, static_cast<int>(k) + 1);
    EXPECT_EQ(of.back().bonus, 30 * static_cast<int>(k + 1));
  }
  // Three times the last target, for example 90000 points on the score ladder, and several frames
  // for an extra rung to show up in.
  ladder.set(*gm, *player(), static_cast<float>(ladder.rungs.back()) * 3.0f);
  RunFrames(3);
  EXPECT_EQ(ReachedOf(ladder.category).size(), ladder.rungs.size()) << "an exhausted ladder is done for the run";

  std::vector<BannerData> banners = Banners();
  // Banners of other ladders may be mixed in, so only those with this ladder's titles are kept.
  // Their relative order is preserved.
  std::erase_if(banners, [&](const BannerData& b) {
    return std::find(ladder.titles.begin(), ladder.titles.end(), b.title) == ladder.titles.end();
  });
  ASSERT_EQ(banners.size(), ladder.titles.size());
  for (size_t k = 0; k < banners.size(); ++k) {
    EXPECT_EQ(banners[k].title, ladder.titles[k]);
    EXPECT_EQ(banners[k].unlockName, std::string("+").append(std::to_string(30 * (k + 1))));  // GCC 12 misreads "+" + s
    EXPECT_EQ(banners[k].sprite, general->scoreIcon);
    EXPECT_FALSE(banners[k].animateText);
  }
  // The text conversion of a double writes six decimals, so a progress of 100 reads "@100.000000".
  // The whole list is compared, so a second report, or one from another ladder, fails as well.
  const std::vector<std::string> expected =
      ladder.achievement.empty() ? std::vector<std::string>{} : std::vector<std::string>{ladder.achievement + "@100.000000"};
  EXPECT_EQ(achievements, expected);
}

INSTANTIATE_TEST_SUITE_P(Ladders, LadderTest, testing::ValuesIn(Ladders()),
                         [](const testing::TestParamInfo<LadderCase>& info) { return std::string(info.param.name); });

// Ten near misses reach the first rung. With a multiplier of 2 the score gains 60, while the event
// and the banner both keep the plain 30.
TEST_F(MilestoneSessionTest, TheBonusFollowsTheMultiplierWhileTheBannerKeepsItsNumber) {
  Strada_PlayerHandler& p = *player();
  RunFrames(1);
  // One frame without a milestone is measured first, so that the ordinary gain from driving can be
  // taken off the frame that pays the bonus.
  const float before = p.score;
  RunFrames(1);
  const float drift = p.score - before;  // what driving adds in a frame
  gm->bonusMultiplier = 2;
  p.nearMisses = 10;
  const float atRung = p.score;
  RunFrames(1);
  // The tolerance of one point covers the small difference in driving score between the two
  // frames.
  EXPECT_NEAR(p.score - atRung - drift, 60.0f, 1.0f);
  ASSERT_EQ(reached.size(), 1u);
  EXPECT_EQ(reached[0].bonus, 30);
  EXPECT_EQ(Banners().back().unlockName, "+30");
}

TEST_F(MilestoneSessionTest, AJumpPastSeveralTargetsPassesOneRungPerFrame) {
  // 16000 lies past 5000, 10000 and 15000 but short of 20000, so the counts after the four frames
  // are 1, 2, 3 and 3.
  player()->score = 16000.0f;
  for (int frame = 1; frame <= 4; ++frame) {
    RunFrames(1);
    EXPECT_EQ(ReachedOf(MilestoneCategory::Score).size(), static_cast<size_t>(std::min(frame, 3))) << frame;
  }
}

TEST_F(MilestoneSessionTest, ANewRunStartsFromTheFirstRungAgain) {
  gm->wrecks = 50;
  // One rung passes per frame, so five frames are needed to finish the ladder of 10 to 50.
  RunFrames(5);
  ASSERT_EQ(ReachedOf(MilestoneCategory::Wrecks).size(), 5u);
  // Starts the ladders over without touching the list collected here, so the next milestone is the
  // sixth in it.
  gm->GameStart();
  gm->wrecks = 10;
  RunFrames(1);
  ASSERT_EQ(ReachedOf(MilestoneCategory::Wrecks).size(), 6u);
  EXPECT_EQ(reached.back().target, 10);
  EXPECT_EQ(Banners().back().title, "10 CARS\nWRECKED!");
  // The single report comes from the last rung of the first run. The first rung of the new run
  // adds none.
  EXPECT_EQ(achievements.size(), 1u);
}

TEST_F(MilestoneSessionTest, NoMilestoneOnceTheRunIsOver) {
  // The run ends before the value changes. Ten near misses would otherwise reach the first rung on
  // the next frame.
  gm->GameOver(false);
  player()->nearMisses = 10;
  RunFrames(2);
  EXPECT_TRUE(reached.empty());
}

// The comparisons themselves, on a run whose values the test sets.
class FixedRun : public MilestoneRun {
 public:
  MilestoneValues values;
  // Sums the points handed over, so a test can read the total paid without a score that also grows
  // from driving.
  int paid = 0;
  MilestoneValues milestoneValues() override { return values; }
  void AddScore(int points) override { paid += points; }
};

TEST(RunMilestonesTest, DistanceIsComparedAsAFloat) {
  RunMilestones milestones;
  FixedRun run;
  milestones.GameStart(&run);
  run.values.distance = 1.0f;
  milestones.GameUpdate();
  // The largest float below 3. Rounding or a tolerance in the comparison would let it pass, so the
  // level has to stay at 1 until exactly 3 is set.
  run.values.distance = std::nextafter(3.0f, 0.0f);
  milestones.GameUpdate();
  EXPECT_EQ(milestones.distLevel, 1);
  run.values.distance = 3.0f;
  milestones.GameUpdate();
  EXPECT_EQ(milestones.distLevel, 2);
  // The first two rungs pay 30 and 60, and the middle update, just short of the target, paid
  // nothing.
  EXPECT_EQ(run.paid, 30 + 60);
}

TEST(RunMilestonesTest, EditedLaddersRunAndAnEmptyOneIsNeverChecked) {
  RunMilestones milestones;
  // A ladder without rungs counts as finished from the start, so 1000 wrecks later neither raise
  // its level nor pay.
  milestones.wrecks = {};
  // With a single rung, reaching 5 seconds finishes the ladder at once.
  milestones.times = {5};
  // Replaces the step of 30: rung one pays 100 times 1, which is the whole sum paid in this test.
  milestones.bonus = 100;
  FixedRun run;
  milestones.GameStart(&run);
  EXPECT_TRUE(milestones.wreckChallenge);
  run.values.wrecks = 1000;
  run.values.runTime = 5.0f;
  milestones.GameUpdate();
  EXPECT_TRUE(milestones.timeChallenge);
  EXPECT_EQ(milestones.wreckLevel, 0);
  EXPECT_EQ(run.paid, 100);
}

TEST(RunMilestonesTest, WithoutARunNothingIsChecked) {
  RunMilestones milestones;
  // A null run is accepted. The update then returns without reading values, and the first score
  // target of 5000 stays in place.
  milestones.GameStart(nullptr);
  milestones.GameUpdate();
  EXPECT_EQ(milestones.scoreLevel, 0);
  EXPECT_EQ(milestones.targetScore, 5000);
}

}  // namespace
