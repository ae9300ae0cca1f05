#pragma once
#include <string>

#include "engine/core/Template.h"
#include "game/assets/Strada_PlayerCars.h"

// Builds the low-poly player cars of the catalogue: a painted body and cabin, four wheels
// under a vehicle controller, headlights with their road cones, the boost flames ("BoostFX")
// and the chase and hood camera anchors, all on the player layer.
class PlayerCarModel {
 public:
  PlayerCarModel() = delete;
  static constexpr int kPlayerLayer = 12;
  static engine::Template MakeTemplate(const std::string& name, const Strada_PlayerCars::Build& build);
};
