#pragma once
#include "engine/core/Component.h"

// The play scene's pause menu.
class Strada_OptionsHandler : public engine::Component {
 public:
  // Toggles the play-scene pause.
  void ResumeGame();
};
