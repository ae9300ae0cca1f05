#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/assets/LevelName.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Texture;
}  // namespace engine

// A fixed card for one stage, for scenes that place their stage buttons one by one: lock or
// price, best score and rank, and its button plays or buys the stage.
class LevelHelper : public engine::Component {
 public:
  LevelName level = LevelName::MotorBay;
  bool twoWayTraffic = false;
  engine::Ref<engine::Image> levelImage;
  engine::Ref<engine::Text> highscore, rank, desc;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> multiplier;
  std::shared_ptr<engine::Texture> lockIcon, coinIcon;

  void Start() override;  // CheckIfBought
  void CheckIfBought();
  void LoadGameLevel();  // plays or buys the stage unless it is locked
};
