/*
 * Builds the record lines from stored values and hands them, shuffled, to the inherited ticker
 * state.
 */
#include "game/progression/BestRecords.h"

#include <span>

#include "game/core/utils/MyUtils.h"
#include "game/progression/StoreKeys.h"

namespace {

int StagesUnlocked() {
  // Counting from 1 and testing only the four other stages gives 1 to 5, matching the "/5" in the
  // text. A new stage needs both changed.
  int count = 1;  // the first stage is always owned
  for (LevelName stage : {LevelName::SunnyCoast, LevelName::TsukiHighway, LevelName::AsaDistrict, LevelName::SuzumeForest}) {
    if (StoreKeys::StageBought.For(stage).Get() > 0) ++count;
  }
  return count;
}

}  // namespace

std::vector<std::string> BestRecords::Texts() {
  using namespace StoreKeys;
  using std::to_string;
  return {
      "BEST SCORE: " + MyUtils::floatText(BestScore.Get()),
      "BEST DISTANCE: " + MyUtils::floatText(BestDistance.Get()) + " KM",
      "MOST NEAR MISSES: " + to_string(BestNearMissCount.Get()),
      "LONGEST BOOST: " + MyUtils::floatText(BestBoost.Get()) + " SECONDS",
      "LONGEST RUN: " + MyUtils::floatText(BestTime.Get()) + " SECONDS",
      "MOST WRECKS: " + to_string(BestWreckCount.Get()),
      "TOTAL WRECKED COPS: " + to_string(TotalWreckedCopsCount.Get()),
      "CARS OWNED: " + to_string(CarsOwned.Get()) + "/" + to_string(CarsTotal.Get()),
      "STAGES UNLOCKED: " + to_string(StagesUnlocked()) + "/5",
      "TOTAL PLAY COUNT: " + to_string(TotalPlayCount.Get()),
  };
}

void BestRecords::OnEnable() {
  // Rebuilt on each enable, so records set since the last showing appear. The index goes back to 0
  // because the order is new.
  data = Texts();
  MyUtils::Shuffle(std::span<std::string>(data));
  i = 0;
  ShowEmptyLabel();
}
