#pragma once
#include "game/progression/RunTally.h"

// The coins a finished run earns, line by line, and the stage multiplier's share.
struct RunEarnings {
  // Coins per unit of each figure.
  struct Rates {
    int distance = 0;        // per km
    int nearMiss = 0;        // per near miss
    int boostSecond = 0;     // per super-boost second
    int wreck = 0;           // per wreck
    int oppositeSecond = 0;  // per second on the oncoming side, two-way stages only
  };

  static constexpr float kDurationRate = 0.3f;  // coins per run second

  int distance = 0;
  int nearMisses = 0;
  int boost = 0;
  int wrecks = 0;
  int opposite = 0;
  int duration = 0;
  float base = 0.0f;        // the lines together
  float multiplier = 1.0f;  // the stage's, clamped to 1..2
  int stageBonus = 0;       // what the multiplier adds, whole coins
  float total = 0.0f;       // base x multiplier
  int banked = 0;           // the total in whole coins: what the bank receives

  // `multiplier` outside 1..2 counts as the nearer end, so the stage bonus is never negative.
  static RunEarnings Of(const RunTally& run, const Rates& rates, float multiplier);
};
