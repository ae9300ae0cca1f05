#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/progression/RunEarnings.h"
#include "game/progression/RunTally.h"

// What banking one run did to the store.
struct RunBankReceipt {
  RunTally run;
  std::optional<RunEarnings> earnings;  // none without a results screen: no coins earned
  int coinsBanked = 0;       // the earnings added to "Currency"
  int levelReward = 0;       // coins a level gained added on top
  int xpAdded = 0;
  std::optional<int> newLevel;     // the XP level reached, when the run raised it
  std::vector<int> stagesUnlocked;  // indices into the stage catalogue whose level lock was met
  std::vector<int> carsUnlocked;    // car catalogue indices that became available
  std::vector<std::string> recordsBroken;  // the store keys raised: "bestMotorBay", "BestScore", ...
  int currency = 0;  // "Currency" after the bank
};
