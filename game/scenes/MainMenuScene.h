#pragma once

namespace engine {
class SceneManager;
}

// "MainMenu": the garage with every catalogue car on the display stand in turn, and the menu
// panels around it. Its build comes in parts (the room, each car, each stage picture, the
// panels), so a background load of it shows how far it has got.
class MainMenuScene {
 public:
  MainMenuScene() = delete;
  static void Register(engine::SceneManager& scenes);
};
