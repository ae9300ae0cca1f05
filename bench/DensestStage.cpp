/*
 * Sums the traffic counts of each stage, keeps the largest, and caches the answer in a
 * function-local static, so the stage data is loaded on the first call only.
 */
#include "DensestStage.h"

#include "engine/core/Engine.h"
#include "game/scenes/StageContent.h"

namespace {

LevelName FindDensestStage() {
  engine::Engine engine;
  LevelName densest = LevelName::MotorBay;
  int most = -1;
  for (int i = 0; i < kLevelCount; ++i) {
    const auto stage = static_cast<LevelName>(i);
    int cars = 0;
    for (const TrafficKindCount& kind : StageContent::Load(LevelNameText(stage)).traffic) cars += kind.count;
    if (cars >= most) {
      most = cars;
      densest = stage;
    }
  }
  return densest;
}

}  // namespace

LevelName DensestStage() {
  static const LevelName densest = FindDensestStage();
  return densest;
}
