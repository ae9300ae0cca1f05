/*
 * Runs six milestone ladders through one table of member pointers, so a single Check serves them
 * all. GameStart resets the progress and prepares the banners, and GameUpdate then reads the run's
 * values once per frame and hands them to each ladder still open. Passing a rung moves the ladder
 * on, pays the run, queues the banner and raises OnReached. The table position also selects the
 * ladder's banner list, so both must keep the same order.
 */
#include "game/progression/RunMilestones.h"

#include <array>

#include "game/app/BannerData.h"
#include "game/app/GeneralManager.h"
#include "game/progression/MilestoneRun.h"
#include "game/services/GPIds.h"
#include "game/services/GPManager.h"

engine::Event<const MilestoneReached&> RunMilestones::OnReached;

// One ladder: its rungs, its progress fields and the run value it compares.
struct RunMilestones::Ladder {
  MilestoneCategory category;
  // Pointers to members rather than to data, so the table can be constant and is applied to an
  // object with this->*.
  std::vector<int> RunMilestones::*rungs;
  int RunMilestones::*level;
  int RunMilestones::*target;
  bool RunMilestones::*exhausted;
  float (*value)(const MilestoneValues&);
};

namespace {

using Ladder = RunMilestones::Ladder;

// Checked in this order every frame.
constexpr std::array<Ladder, RunMilestones::kLadderCount> kLadders{{
      {MilestoneCategory::Score, &RunMilestones::scores, &RunMilestones::scoreLevel, &RunMilestones::targetScore,
       &RunMilestones::scoreChallenge, [](const MilestoneValues& v) { return v.score; }},
      {MilestoneCategory::Distance, &RunMilestones::distances, &RunMilestones::distLevel, &RunMilestones::targetDist,
       &RunMilestones::distChallenge, [](const MilestoneValues& v) { return v.distance; }},
      {MilestoneCategory::NearMisses, &RunMilestones::nearMisses, &RunMilestones::nearMissLevel,
       &RunMilestones::targetNearMisses, &RunMilestones::nearMissChallenge,
       [](const MilestoneValues& v) { return static_cast<float>(v.nearMisses); }},
      {MilestoneCategory::BoostSeconds, &RunMilestones::boostTimes, &RunMilestones::boostTimeLevel,
       &RunMilestones::targetBoostTime, &RunMilestones::boostTimeChallenge,
       [](const MilestoneValues& v) { return v.boostSeconds; }},
      {MilestoneCategory::RunTime, &RunMilestones::times, &RunMilestones::timeLevel, &RunMilestones::targetTime,
       &RunMilestones::timeChallenge, [](const MilestoneValues& v) { return v.runTime; }},
      {MilestoneCategory::Wrecks, &RunMilestones::wrecks, &RunMilestones::wreckLevel, &RunMilestones::targetWrecks,
       &RunMilestones::wreckChallenge, [](const MilestoneValues& v) { return static_cast<float>(v.wrecks); }},
}};

}  // namespace

void RunMilestones::GameStart(MilestoneRun* run) {
  // Not owned: the run must stay alive for as long as GameUpdate is called with it.
  run_ = run;
  for (const Ladder& ladder : kLadders) {
    const std::vector<int>& rungs = this->*ladder.rungs;
    this->*ladder.level = 0;
    this->*ladder.exhausted = rungs.empty();
    // An empty ladder keeps its old target, which is harmless because GameUpdate skips exhausted
    // ladders.
    if (!rungs.empty()) this->*ladder.target = rungs.front();
  }
  // Banner texts are fixed here, so rungs or a bonus changed during the run do not show in them.
  MakeBanners();
}

void RunMilestones::MakeBanners() {
  const GeneralManager* general = GeneralManager::Instance;
  if (!general) return;
  for (size_t i = 0; i < kLadders.size(); ++i) {
    const Ladder& ladder = kLadders[i];
    std::vector<BannerData>& banners = banners_[i];
    banners.clear();
    // Raised before use, so the first rung counts as 1: with a bonus of 30 the banners read +30,
    // +60, +90.
    int rung = 0;
    for (const int target : this->*ladder.rungs) {
      // GCC 12 misreads "+" + to_string.
      banners.emplace_back(Title(ladder.category, target), std::string("+").append(std::to_string(++rung * bonus)),
                           general->scoreIcon, false);
    }
  }
}

void RunMilestones::GameUpdate() {
  if (!run_) return;
  // One copy serves all ladders, so points paid for a rung in this frame can count towards the
  // score ladder in the next frame at the earliest.
  const MilestoneValues values = run_->milestoneValues();
  for (size_t i = 0; i < kLadders.size(); ++i) {
    if (!(this->*kLadders[i].exhausted)) Check(i, values);
  }
}

void RunMilestones::Check(size_t index, const MilestoneValues& values) {
  const Ladder& ladder = kLadders[index];
  // Kept before the target moves on, because the event reports the target that was passed.
  const int reached = this->*ladder.target;
  // Reaching the target exactly is enough. A score leaping from 4000 to 16000 passes 5000, 10000
  // and 15000 in three successive frames, one rung in each.
  if (ladder.value(values) < static_cast<float>(reached)) return;
  const std::vector<int>& rungs = this->*ladder.rungs;
  // The level counts passed rungs, so once raised it is both the number of this rung and the index
  // of the next. Passing 5000 makes it 1, and rungs[1] sets the target to 10000.
  const int rung = ++(this->*ladder.level);
  if (rung < static_cast<int>(rungs.size())) {
    this->*ladder.target = rungs[static_cast<size_t>(rung)];
  } else {
    // With five rungs this is reached at level 5. The flag stops further checks, so the
    // achievement is reported once per run.
    this->*ladder.exhausted = true;
    const std::string_view achievement = Achievement(ladder.category);
    if (!achievement.empty() && GPManager::Instance) GPManager::Instance->ReportAchievementProgress(achievement, 100.0);
  }
  // Five rungs at a bonus of 30 pay 30, 60, 90, 120 and 150, together 450 before the score
  // multiplier.
  const int reward = rung * bonus;
  run_->AddScore(reward);
  const std::vector<BannerData>& banners = banners_[index];
  GeneralManager* general = GeneralManager::Instance;
  // The size test covers a list that was not built because there was no GeneralManager at run
  // start.
  if (general && rung <= static_cast<int>(banners.size())) general->BanneriJono(banners[static_cast<size_t>(rung - 1)]);
  // Raised last, so listeners find the ladder already moved on and the reward paid.
  OnReached.Invoke({ladder.category, reached, rung, reward});
}

std::string RunMilestones::Title(MilestoneCategory category, int target) {
  const std::string n = std::to_string(target);
  switch (category) {
    case MilestoneCategory::Score: return "SCORE " + n + "\nEXCEEDED!";
    case MilestoneCategory::Distance: return "OVER " + n + "KM!";
    case MilestoneCategory::NearMisses: return n + " NEAR\nMISSES!";
    case MilestoneCategory::BoostSeconds: return n + " SECONDS\nON BOOST!";
    case MilestoneCategory::RunTime:
      // Only 60 and 120 are worded as minutes; 90 becomes "90 SECONDS!".
      if (target == 60) return "ONE MINUTE!";
      if (target == 120) return "TWO MINUTES!";
      return n + " SECONDS!";
    case MilestoneCategory::Wrecks: return n + " CARS\nWRECKED!";
  }
  return n;
}

std::string_view RunMilestones::Achievement(MilestoneCategory category) {
  switch (category) {
    case MilestoneCategory::Score: return GPIds::achievement_professional_player;
    case MilestoneCategory::Distance: return GPIds::achievement_too_far;
    case MilestoneCategory::NearMisses: return GPIds::achievement_road_hog;
    case MilestoneCategory::Wrecks: return GPIds::achievement_demolition_derby;
    case MilestoneCategory::BoostSeconds:
    // These two ladders have no achievement, and Check takes the empty name as nothing to report.
    case MilestoneCategory::RunTime: return {};
  }
  return {};
}

const char* RunMilestones::Name(MilestoneCategory category) {
  switch (category) {
    case MilestoneCategory::Score: return "score";
    case MilestoneCategory::Distance: return "distance";
    case MilestoneCategory::NearMisses: return "near_misses";
    case MilestoneCategory::BoostSeconds: return "boost_seconds";
    case MilestoneCategory::RunTime: return "run_time";
    case MilestoneCategory::Wrecks: return "wrecks";
  }
  return "";
}
