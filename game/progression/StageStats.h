#pragma once
#include "game/assets/LevelName.h"

// A stage's averages over its finished runs, from the sums the game-over records keep; all
// are 0 for a stage never finished.
class StageStats {
 public:
  StageStats() = delete;

  static int PlayCount(LevelName stage);
  static int AverageScore(LevelName stage);       // truncated
  static int AverageDuration(LevelName stage);    // whole seconds, rounded down
  static float AverageDistance(LevelName stage);  // km, rounded down to two decimals
};
