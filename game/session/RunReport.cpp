#include "game/session/RunReport.h"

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
  };
}

nlohmann::json RunReport::ToJson() const {
  nlohmann::json json = DeterministicPart();
  json["wall_seconds"] = wallSeconds;
  return json;
}
