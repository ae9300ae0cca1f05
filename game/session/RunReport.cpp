/*
 * Builds the JSON form of a run report in two layers. DeterministicPart gathers everything except
 * the wall-clock time, using the helpers for the lists and the bank receipt, and ToJson adds that
 * time on top. Optional parts are written as null, so their keys stay present.
 */
#include "game/session/RunReport.h"

namespace {

nlohmann::json MilestonesJson(const std::vector<RunReport::Milestone>& milestones) {
  // Starts as an array because a default json value is null, and a run without milestones should
  // give [] here.
  nlohmann::json list = nlohmann::json::array();
  for (const RunReport::Milestone& m : milestones) list.push_back({{"category", m.category}, {"target", m.target}, {"bonus", m.bonus}});
  return list;
}

nlohmann::json BannersJson(const std::vector<RunReport::Banner>& banners) {
  nlohmann::json list = nlohmann::json::array();
  for (const RunReport::Banner& b : banners) list.push_back({{"title", b.title}, {"detail", b.detail}});
  return list;
}

nlohmann::json EarningsJson(const RunEarnings& e) {
  // The total is the banked amount as stored, not a sum worked out here from the other entries.
  return {
      {"distance", e.distance},     {"near_misses", e.nearMisses}, {"boost", e.boost},
      {"wrecks", e.wrecks},         {"opposite_side", e.opposite}, {"duration", e.duration},
      {"multiplier", e.multiplier}, {"stage_bonus", e.stageBonus}, {"total", e.banked},
  };
}

nlohmann::json BankJson(const RunBankReceipt& bank) {
  nlohmann::json json = {
      {"coins_banked", bank.coinsBanked},
      {"level_reward", bank.levelReward},
      {"xp_added", bank.xpAdded},
      {"new_level", bank.newLevel ? nlohmann::json(*bank.newLevel) : nlohmann::json(nullptr)},
      {"records_broken", bank.recordsBroken},
      {"stages_unlocked", bank.stagesUnlocked},
      {"cars_unlocked", bank.carsUnlocked},
      {"currency", bank.currency},
  };
  // Both branches are json because the two sides of ?: need a common type.
  json["earnings"] = bank.earnings ? EarningsJson(*bank.earnings) : nlohmann::json(nullptr);
  return json;
}

}  // namespace

// A value that varies between identical runs belongs in ToJson instead, or equal runs would give
// different JSON here.
nlohmann::json RunReport::DeterministicPart() const {
  nlohmann::json json = {
      {"stage", stage},
      {"car", car},
      {"seed", seed},
      {"ended", ended},
      {"score", score},
      {"distance_km", distance},
      {"near_misses", nearMisses},
      {"police_near_misses", policeNearMisses},
      {"boost_seconds", boostSeconds},
      {"opposite_side_seconds", oppositeSideSeconds},
      {"wrecks", wrecks},
      {"wrecked_police", wreckedPolice},
      {"longest_boost", longestBoost},
      {"run_time", runTime},
      {"coins_collected", coinsCollected},
      {"diamonds_collected", diamondsCollected},
      {"time_gates_passed", timeGatesPassed},
      {"golden_car_spawned", goldenCarSpawned},
      {"golden_car_wrecked", goldenCarWrecked},
      {"obstacles_hit", obstaclesHit},
      {"barrels_dodged", barrelsDodged},
      {"barrels_hit", barrelsHit},
      {"lightning_strikes_near", lightningStrikesNear},
      {"crossing_cars_met", crossingCarsMet},
      {"frames", frames},
      {"simulated_seconds", simulatedSeconds},
      {"milestones", MilestonesJson(milestones)},
      {"banners", BannersJson(banners)},
      {"achievements", achievements},
  };
  // Null until the run has been banked, which sets it apart from a receipt with zero coins.
  json["bank"] = bank ? BankJson(*bank) : nlohmann::json(nullptr);
  return json;
}

nlohmann::json RunReport::ToJson() const {
  nlohmann::json json = DeterministicPart();
  json["wall_seconds"] = wallSeconds;
  return json;
}
