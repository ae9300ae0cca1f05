#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/assets/LevelName.h"
#include "game/progression/StageSelectorView.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Texture;
class UiButton;
}  // namespace engine
class StageIndex;
class StarMeter;

// The stage carousel: one card at a time with the stage's picture, lock or price, multiplier,
// best result, rank, diamonds and averages; buys the stage or starts it. The position it
// shows is kept in "LastLevelSelected".
class LevelSelector : public engine::Component, public StageSelectorView {
 public:
  LevelName level = LevelName::MotorBay;
  int selectionID = 0;  // index into ScoreManager::levelData
  engine::Ref<engine::Image> levelImage;
  engine::Ref<engine::Text> highscore, rank;
  engine::Ref<engine::Text> desc;  // price or level requirement
  engine::Ref<engine::Image> icon;  // lock or coin badge
  engine::Ref<engine::GameObject> multiplier;
  engine::Ref<engine::Text> multiplierX;
  engine::Vec4 goldCol{1.0f, 0.76f, 0.0f, 1.0f};
  engine::Ref<engine::GameObject> levelSlot;  // the card that pulses
  engine::Ref<engine::UiButton> nextButton;
  engine::Ref<engine::Text> nextText;
  engine::Ref<engine::GameObject> buyStageButton;
  engine::Ref<engine::Text> buyStageText;
  bool wasBought = true;
  engine::Ref<StarMeter> starMeter;
  engine::Ref<StageIndex> stageId;
  engine::Ref<engine::Text> avgStats;
  std::string currentStats = "...";
  engine::RuntimeState<engine::Tween> myTween;
  engine::Vec3 origSize{1.0f}, scaledSize{1.0f};
  float scaling = 1.15f;
  float duration = 0.15f;
  bool sizeSet = false;
  engine::Ease myEase = engine::Ease::InOutQuad;
  int myLoops = 2;
  // The card's extras: the stage's name, a line saying why a purchase did not happen, its
  // picture by stage (the catalogue carries no pictures of its own) and the two badge icons.
  engine::Ref<engine::Text> stageName;
  engine::Ref<engine::Text> purchaseNotice;
  std::vector<std::shared_ptr<engine::Texture>> pictures;
  std::shared_ptr<engine::Texture> lockIcon, coinIcon;

  void Start() override;

  void BrowseLevel(int dir);  // -1 or +1 with wrapping; 0 only refreshes the position label
  void LoadGameLevel();       // play or buy the stage shown
  void UpdateData() override;
  void CheckIfBought();
  void UpdateAvgStats();
  void CheckIfRecentlyBought() override;

 private:
  void Animate();
  void Pulse(float seconds, int loops);
  void ShowBestResult();
  int StageCount() const;
};
