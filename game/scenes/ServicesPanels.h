#pragma once

namespace engine {
class GameObject;
}
class Strada_MainMenuHandler;

// The main menu's pages of the game services, each wired to the menu controller: the
// leaderboards (a board per stage and the overall one, with the player's world rank) and the
// achievements with their progress.
class ServicesPanels {
 public:
  ServicesPanels() = delete;
  static void Leaderboards(engine::GameObject& canvas, Strada_MainMenuHandler& menu);
  static void Achievements(engine::GameObject& canvas, Strada_MainMenuHandler& menu);
};
