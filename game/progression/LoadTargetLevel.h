#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/SceneNames.h"

namespace engine {
class Text;
}

// The advert-break scene: waits for the advert to close and the game to have focus, counts
// `delay` seconds down, then returns to the scene the break interrupted.
class LoadTargetLevel : public engine::Component {
 public:
  std::string targetScene = SceneNames::kMainMenu;
  bool autoload = true;
  engine::Ref<engine::Text> counter;  // remaining seconds
  bool done = false;                  // the load was started
  float delay = 0.5f;
  float readyAt = 0.5f;  // real time at which it may go on
  bool firstFocus = false;  // the advert has closed and the game has focus

  void Start() override;
  void Update() override;
  void ForceLoad();  // once readyAt is reached, whatever the focus
  void Skip();       // no more waiting

 private:
  static float RealTime();
  void SetCounter(const std::string& text);
  void Load();
};
