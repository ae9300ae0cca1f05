#pragma once
#include <optional>

#include "game/progression/RunBankReceipt.h"

// Pays a finished run into the store. Every write happens inside one call, so the store's
// end-of-frame commit holds the whole run or, if the process dies first, none of it. The
// caller makes sure a run is banked once.
class RunBank {
 public:
  RunBank() = delete;

  static constexpr float kShortestRaceTime = 5.0f;  // goal times below this are no time

  // In order: the whole score as XP with the level-up and unlock announcements, the stage's
  // best score (or, on a race stage whose goal was reached, its best time), the earnings into
  // "Currency", then the personal bests and the stage's sums.
  static RunBankReceipt Bank(const RunTally& run, const std::optional<RunEarnings>& earnings);
  // ChopperChase and DuskAndDawn rank goal times instead of scores.
  static bool IsRaceStage(LevelName stage);

 private:
  static void StoreHighscore(const RunTally& run, int score, RunBankReceipt& receipt);
  static void StoreRaceTime(const RunTally& run, RunBankReceipt& receipt);
  static void AddXp(int score, RunBankReceipt& receipt);
};
