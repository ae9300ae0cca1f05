#pragma once
#include <vector>

#include "engine/core/Template.h"

namespace engine {
class SceneManager;
}

// The start-up chain: "title" (the wait screen), "preload" (creates the managers from their
// templates), "agreement" (the privacy agreement, once) and "Title" (the title screen, which
// loads the main menu in the background).
class StartupScenes {
 public:
  StartupScenes() = delete;
  // `managers` must outlive the registrations.
  static void RegisterAll(engine::SceneManager& scenes, const std::vector<engine::Template>& managers);
};
