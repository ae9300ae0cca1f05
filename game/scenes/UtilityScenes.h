#pragma once

namespace engine {
class SceneManager;
}

// The small scenes between the others: "blankLoader" (passed through between two heavy
// scenes), "adbreak" (returns after an advert) and "confirmExit".
class UtilityScenes {
 public:
  UtilityScenes() = delete;
  static void RegisterAll(engine::SceneManager& scenes);
};
