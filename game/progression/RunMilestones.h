#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/app/BannerData.h"

class MilestoneRun;
struct MilestoneValues;

enum class MilestoneCategory { Score, Distance, NearMisses, BoostSeconds, RunTime, Wrecks };

// A rung passed: which ladder, the target reached, the rung's number (1 for the first) and
// the bonus it paid before the score multiplier.
struct MilestoneReached {
  MilestoneCategory category = MilestoneCategory::Score;
  int target = 0;
  int rung = 0;
  int bonus = 0;
};

// The six ladders of in-run milestones. Each frame of a live run every ladder not yet
// exhausted compares its run value with its next target; reaching it pays rung × bonus score,
// queues a banner and moves the target up, at most one rung per ladder per frame. The last
// rung of the score, distance, near-miss and wreck ladders reports an achievement. Nothing of
// a run's progress is stored: every run starts again from the first rungs.
class RunMilestones {
 public:
  static engine::Event<const MilestoneReached&> OnReached;

  std::vector<int> scores{5000, 10000, 15000, 20000, 30000};
  std::vector<int> distances{1, 3, 5, 7, 10};  // km
  std::vector<int> nearMisses{10, 20, 30, 40, 50};
  std::vector<int> boostTimes{8, 15, 25, 30, 45};  // seconds
  std::vector<int> times{20, 45, 60, 90, 120};     // seconds
  std::vector<int> wrecks{10, 20, 30, 40, 50};
  int scoreLevel = 0, distLevel = 0, nearMissLevel = 0, boostTimeLevel = 0, timeLevel = 0, wreckLevel = 0;
  int targetScore = 500, targetDist = 2, targetNearMisses = 10, targetBoostTime = 10, targetTime = 10, targetWrecks = 10;
  bool scoreChallenge = false, distChallenge = false, nearMissChallenge = false, boostTimeChallenge = false,
       timeChallenge = false, wreckChallenge = false;  // exhausted in this run
  int bonus = 30;  // score per rung number

  // Back to the first rung of every ladder for the run that `run` drives (none: no checks).
  // An empty ladder counts as exhausted.
  void GameStart(MilestoneRun* run);
  void GameUpdate();  // once per frame of the live run

  static std::string Title(MilestoneCategory category, int target);  // the banner headline
  static std::string_view Achievement(MilestoneCategory category);   // empty for none
  static const char* Name(MilestoneCategory category);               // "score", "near_misses", ...

 struct Ladder;  // defined with the table of ladders
  static constexpr size_t kLadderCount = 6;

 private:
  void Check(size_t index, const MilestoneValues& values);  // the ladder at `index` of the table
  void MakeBanners();

  MilestoneRun* run_ = nullptr;  // found at run start; only the run controller drives GameUpdate
  // Per ladder, the banner of each rung, made at run start so passing a rung makes no text.
  std::array<std::vector<BannerData>, kLadderCount> banners_;
};
