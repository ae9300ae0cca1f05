#pragma once
#include <string>
#include <string_view>

namespace engine {

// Who the running program is, for the few places where the engine names it: log lines, the
// data folder, environment overrides and the refusal of a second process. The application
// sets it once at start-up, before it logs or opens anything; until then it is a neutral
// "Game".
struct AppIdentity {
  std::string name = "Game";         // in messages to the player: "another Game process"
  std::string logPrefix = "game";    // log lines read "game: ..."
  std::string dataFolder = "game";   // $XDG_DATA_HOME/game, else ~/.local/share/game
  std::string envPrefix = "GAME";    // overrides read from $GAME_ASSETS, $GAME_FONT

  // $<envPrefix>_<what>, or nullptr when unset or empty.
  const char* Environment(std::string_view what) const;

  static const AppIdentity& Current();
  static void Set(AppIdentity identity);
};

}  // namespace engine
