#include "game/session/RunReport.h"

namespace {

nlohmann::json MilestonesJson(const std::vector<RunReport::Milestone>& milestones) {
  nlohmann::json list = nlohmann::json::array();
  for (const RunReport::Milestone& m : milestones) list.push_back({{"category", m.category}, {"target", m.target}, {"bonus", m.bonus}});
  return list;
}

nlohmann::json BannersJson(const std::vector<RunReport::Banner>& banners) {
  nlohmann::json list = nlohmann::json::array();
  for (const RunReport::Banner& b : banners) list.push_back({{"title", b.title}, {"detail", b.detail}});
  return list;
}

}  // namespace

nlohmann::json RunReport::DeterministicPart() const {
  return {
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
      {"frames", frames},
      {"simulated_seconds", simulatedSeconds},
      {"milestones", MilestonesJson(milestones)},
      {"banners", BannersJson(banners)},
      {"achievements", achievements},
  };
}

nlohmann::json RunReport::ToJson() const {
  nlohmann::json json = DeterministicPart();
  json["wall_seconds"] = wallSeconds;
  return json;
}
