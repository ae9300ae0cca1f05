/*
 * Derives averages from the play count and sums that CalculateAverageVals stores; a count of 0 or
 * less gives 0 instead of a division.
 */
#include "game/progression/StageStats.h"

#include <cmath>

#include "game/progression/StoreKeys.h"

int StageStats::PlayCount(LevelName stage) { return StoreKeys::StagePlayCount.For(stage).Get(); }

int StageStats::AverageScore(LevelName stage) {
  const int n = PlayCount(stage);
  return n > 0 ? StoreKeys::StageTotalScore.For(stage).Get() / n : 0;
}

int StageStats::AverageDuration(LevelName stage) {
  const int n = PlayCount(stage);
  return n > 0 ? static_cast<int>(std::floor(StoreKeys::StageTotalTime.For(stage).Get() / static_cast<float>(n))) : 0;
}

float StageStats::AverageDistance(LevelName stage) {
  const int n = PlayCount(stage);
  if (n <= 0) return 0.0f;
  // Scaling by 100 around the floor keeps two decimals: 10 km over 3 runs gives 3.33.
  return std::floor(StoreKeys::StageTotalDist.For(stage).Get() / static_cast<float>(n) * 100.0f) / 100.0f;
}
