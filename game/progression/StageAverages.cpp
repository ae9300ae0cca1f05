/*
 * Builds the average texts from StageStats when enabled and keeps the ticker going only if there
 * are at least two to alternate between.
 */
#include "game/progression/StageAverages.h"

#include "engine/core/Objects.h"
#include "game/core/utils/MyUtils.h"
#include "game/progression/StageStats.h"

std::vector<std::string> StageAverages::Texts() {
  std::vector<std::string> texts;
  for (int index = 0; index < kLevelCount; ++index) {
    const auto stage = static_cast<LevelName>(index);
    // Without this skip, stages never finished would be listed with averages of 0.
    if (StageStats::PlayCount(stage) <= 0) continue;
    texts.push_back(MyUtils::SplitCamelCase(LevelNameText(stage)) + "\nAVERAGE SCORE: " +
                    std::to_string(StageStats::AverageScore(stage)) + "\nAVERAGE DURATION: " +
                    std::to_string(StageStats::AverageDuration(stage)) + " SECONDS");
  }
  return texts;
}

void StageAverages::OnEnable() {
  data = Texts();
  if (data.size() <= 1) {
    if (data.size() == 1) {
      // Reads the text before data is cleared below, which would destroy it.
      SetLabel(data.front());
      ShowLabel(true);
    }
    data.clear();
    engine::Destroy(this);
    return;
  }
  i = -1;
  ShowEmptyLabel();
}
