/*
 * Turns the stage asset into the catalogue ScoreManager works on, checking each entry while it is
 * read. Load passes the entries in order to ReadStage, which ties each position to its LevelName,
 * and the total is checked last.
 */
#include "game/progression/StageCatalogue.h"

#include <algorithm>
#include <string>

#include "engine/core/QuotedValue.h"

namespace {

ScoreManager::LevelData ReadStage(const engine::JsonAsset& entry, int index) {
  ScoreManager::LevelData stage;
  const std::string name = entry.String("levelName");
  const std::optional<LevelName> parsed = ParseLevelName(name);
  // Fail has to leave by throwing, because the next line dereferences parsed.
  if (!parsed) entry.Fail("levelName", "unknown stage " + engine::QuotedValue(name));
  // Lookups by index and by name must agree, so a swapped pair of entries is refused even though
  // both names are valid.
  if (*parsed != static_cast<LevelName>(index)) {
    entry.Fail("levelName", "entry " + std::to_string(index) + " must be " +
                                std::string(LevelNameText(static_cast<LevelName>(index))) + ", not " + engine::QuotedValue(name));
  }
  stage.levelName = *parsed;
  stage.lvlLock = entry.IntIn("lvlLock", 0, 98);
  stage.price = entry.IntIn("price", 0, 100000000);
  stage.scoreMultiplier = entry.FloatIn("scoreMultiplier", 0.1f, 10.0f);
  stage.trafficSpeed = entry.IntIn("trafficSpeed", 1, 100);
  stage.twoWayTraffic = entry.Bool("twoWayTraffic");
  stage.icon = entry.String("icon", "");
  stage.goalLinePos = entry.IntIn("goalLinePos", -1, 1000000);
  // Race results are goal times; a goal line anywhere else would make a race of a score stage.
  if (StageCatalogue::IsRaceStage(stage.levelName) != (stage.goalLinePos >= 1)) {
    entry.Fail("goalLinePos", StageCatalogue::IsRaceStage(stage.levelName)
                                  ? "a race stage needs a goal line of 1 or more"
                                  : "only race stages have a goal line; use -1");
  }
  // The diamonds stay at 0 here; they are progress and come from the store in LoadStars.
  return stage;
}

}  // namespace

std::vector<ScoreManager::LevelData> StageCatalogue::Load(engine::Resources& resources) {
  const engine::JsonAsset asset = resources.Load(kResourcePath);
  const size_t count = asset.ArraySize("stages");
  std::vector<ScoreManager::LevelData> stages;
  // The cap keeps the index within LevelName. With one entry too many, the first kLevelCount are
  // read and the count check then fails; a bad entry among them is reported first.
  for (size_t i = 0; i < std::min(count, static_cast<size_t>(kLevelCount)); ++i) {
    stages.push_back(ReadStage(asset.Element("stages", i), static_cast<int>(i)));
  }
  if (count != static_cast<size_t>(kLevelCount)) {
    asset.Fail("stages", "expected " + std::to_string(kLevelCount) + " stages, found " + std::to_string(count));
  }
  return stages;
}

bool StageCatalogue::IsRaceStage(LevelName stage) {
  return stage == LevelName::ChopperChase || stage == LevelName::DuskAndDawn;
}
