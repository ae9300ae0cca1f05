/*
 * Prices each figure of a run in whole coins, adds the lines up and applies the clamped stage
 * multiplier. Fractions are dropped line by line before the sum, so 61 s at 0.3 gives 18, not
 * 18.3.
 */
#include "game/progression/RunEarnings.h"

#include <algorithm>
#include <cmath>

namespace {
int Floor(float v) { return static_cast<int>(std::floor(v)); }
}  // namespace

RunEarnings RunEarnings::Of(const RunTally& run, const Rates& rates, float multiplier) {
  RunEarnings e;
  e.distance = Floor(run.distance * static_cast<float>(rates.distance));
  e.nearMisses = run.nearMisses * rates.nearMiss;
  e.boost = Floor(run.boostSeconds * static_cast<float>(rates.boostSecond));
  e.wrecks = run.wrecks * rates.wreck;
  // One-way stages count no oncoming seconds, so the line is 0 there either way.
  e.opposite = run.twoWay ? Floor(run.oppositeSeconds * static_cast<float>(rates.oppositeSecond)) : 0;
  e.duration = Floor(run.runSeconds * kDurationRate);
  e.base = static_cast<float>(e.duration + e.wrecks + e.distance + e.nearMisses + e.boost + e.opposite);
  e.multiplier = std::clamp(multiplier, 1.0f, 2.0f);
  // A base of 101 at 1.5 gives a bonus of 50, a total of 151.5 and 151 banked.
  e.stageBonus = Floor(e.base * (e.multiplier - 1.0f));
  e.total = e.base * e.multiplier;
  e.banked = Floor(e.total);
  return e;
}
