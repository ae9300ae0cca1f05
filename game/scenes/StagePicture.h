#pragma once
#include <memory>

#include "game/assets/LevelName.h"

namespace engine {
class Texture;
}
struct StageContent;

// The stage selector's picture of a stage, painted from its data: the sky fading into the
// fog at the horizon, the ground on both sides, and the road running into the distance with
// its shoulders, lane marks and, on two-way stages, the centre line.
class StagePicture {
 public:
  StagePicture() = delete;
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;
  static std::shared_ptr<engine::Texture> Paint(const StageContent& content, LevelName stage);
};
