#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The play scene's pause menu: shows its panels and stops time and sound while paused.
// Its buttons forward to the play-scene handler and the chase camera.
class Strada_OptionsHandler : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pausedMenu;
  engine::Ref<engine::GameObject> pausedButtons;
  engine::Ref<engine::GameObject> optionsMenu;

  void ResumeGame();  // toggles the play-scene pause
  void RestartGame();
  void MainMenu();
  void OptionsMenu(bool open);  // options panel instead of the pause buttons, or back
  void ChangeCamera();          // toggles the chase camera's view

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowPaused(bool paused);

  engine::SubscriptionId pausedId_ = 0;
  engine::SubscriptionId resumedId_ = 0;
};
