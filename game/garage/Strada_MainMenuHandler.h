#pragma once
#include <string>

#include "engine/core/Component.h"

// The main menu and garage.
class Strada_MainMenuHandler : public engine::Component {
 public:
  std::string tutoCache;  // scene the tutorial page loads when closed

  // Shows the tutorial page before loading scene `cacheName`.
  void TutorialOpen(const std::string& cacheName);
};
