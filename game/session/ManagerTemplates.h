#pragma once
#include <vector>

#include "engine/core/Template.h"
#include "game/progression/ScoreManager.h"

// The application-wide managers as the start-up creates them ("preload"'s InitLoad): the run
// controller with its slow motion, the progression singleton holding the stage catalogue, the
// application manager with its banner, the sound and game-services managers, the advertising
// manager with its advert card, the scene loader and the input mapping.
class ManagerTemplates {
 public:
  ManagerTemplates() = delete;
  static std::vector<engine::Template> Make(std::vector<ScoreManager::LevelData> stageCatalogue);
};
