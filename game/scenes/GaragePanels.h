#pragma once

namespace engine {
class GameObject;
}
class Strada_MainMenuHandler;

// The main menu's panels around the display stand, each wired to the menu controller: the
// top bar (level, coins, options), the car stand, the tutorial page, the loading screen and
// the options, touch options, coins and credits pages.
class GaragePanels {
 public:
  GaragePanels() = delete;
  static void TopBar(engine::GameObject& canvas, Strada_MainMenuHandler& menu);
  static void CarStand(engine::GameObject& canvas, Strada_MainMenuHandler& menu);
  static void Tutorial(engine::GameObject& canvas, Strada_MainMenuHandler& menu);
  static void Loading(engine::GameObject& canvas, Strada_MainMenuHandler& menu);
  static void Pages(engine::GameObject& canvas, Strada_MainMenuHandler& menu);
};
