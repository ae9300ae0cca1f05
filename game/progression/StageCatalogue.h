#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "game/progression/ScoreManager.h"

// The stage catalogue asset: one entry per LevelName, in enumeration order.
class StageCatalogue {
 public:
  StageCatalogue() = delete;

  static constexpr std::string_view kResourcePath = "Strada_Assets/Strada_Stages";

  // The twelve stages. Throws engine::AssetError naming the file and field when the asset is
  // missing, malformed, out of order, or gives a goal line to the wrong stages.
  static std::vector<ScoreManager::LevelData> Load(engine::Resources& resources);
  static bool IsRaceStage(LevelName stage);  // ChopperChase and DuskAndDawn
};
