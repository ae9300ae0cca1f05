#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
class UiButton;
}  // namespace engine
class Strada_MainMenuHandler;

// The main menu's panels around the display stand, each wired to the menu controller: the
// top bar (level, coins, options), the car stand, the modification page, the tutorial page,
// the loading screen and the options, touch options, coins and credits pages.
class GaragePanels {
 public:
  GaragePanels() = delete;
  static void TopBar(engine::GameObject& canvas, Strada_MainMenuHandler& menu);
  static void CarStand(engine::GameObject& canvas, Strada_MainMenuHandler& menu);
  // The modification panel over the left of the screen, the car on the stand on the right.
  static void Modifications(engine::GameObject& canvas, Strada_MainMenuHandler& menu);
  static void Tutorial(engine::GameObject& canvas, Strada_MainMenuHandler& menu);
  static void Loading(engine::GameObject& canvas, Strada_MainMenuHandler& menu);
  static void Pages(engine::GameObject& canvas, Strada_MainMenuHandler& menu);

  // What the pages share. A page slot of the menu controller, such as &carSelectionMenu.
  using PanelSlot = engine::Ref<engine::GameObject> Strada_MainMenuHandler::*;
  // `button` switches the menu to the page in `page`.
  static void BackTo(engine::UiButton& button, Strada_MainMenuHandler& menu, PanelSlot page);
  // A titled card of `size` in the middle of `panel`; returns the card.
  static engine::Transform& PageCard(engine::GameObject& panel, const std::string& title, const engine::Vec2& size);
  // `first` has the focus whenever `panel` is shown.
  static void Focus(engine::GameObject& panel, engine::UiButton& first);
};
