#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/RewardSet.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The daily reward screen: offers 5000 coins for a rewarded video, and grants them once the
// video has been watched to the end ("WatchedVideo" set by the advertising manager), stamping
// the day so the offer waits for the next one. Rebuilt every time the panel is enabled.
class RewardLotto : public engine::Component {
 public:
  static constexpr int kCoins = 5000;

  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> subtitle;
  engine::Ref<engine::GameObject> background;  // behind the offer line
  engine::Ref<engine::GameObject> videoButton;
  engine::Ref<engine::GameObject> skipButton;
  engine::Ref<engine::GameObject> continueButton;
  engine::Ref<engine::Text> skipButtonText;
  engine::Ref<engine::Text> continueButtonText;
  std::string skipTranslated = "SKIP";
  std::string continueTranslated = "CONTINUE";
  RewardSet selectedRewardSet = RewardSet::Unset;

  void OnEnable() override;  // the offer, or the grant when back from a watched video
  // Every frame: the cancel input leaves; after a video shown in place, the screen is
  // rebuilt once the advert has closed.
  void Update() override;

  void WatchVideo();        // the video button
  void ExitRewardScreen();  // the skip and continue buttons

 private:
  void Offer();
  void Grant();
  void GiveReward();
  static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
  void ShowSubtitle(bool shown);

  bool waitingForVideo_ = false;
};
