#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The score sync screen ("restoreHighscores"): starts the game-services manager's sync of the
// twelve boards, shows its progress, and returns to the main menu when it ends.
class ScoreLoader : public engine::Component {
 public:
  static constexpr float kOfflineNoticeSeconds = 0.8f;

  engine::Ref<engine::Text> syncPhase;
  engine::Ref<engine::Text> syncData;
  bool isDisabled = false;
  bool isSyncBusy = false;
  engine::Ref<engine::GameObject> backButton;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;  // the sync's progress while it runs

  void StartSync();  // the sync button; signed out it says "GAME CENTER OFFLINE"
  void DidEnd();
  void Exit();       // the back button: stops the sync

 private:
  void SetText(const engine::Ref<engine::Text>& label, const std::string& text);

  engine::SubscriptionId endedId_ = 0;
};
