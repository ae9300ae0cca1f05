#pragma once

#include <string>

#include "engine/core/Component.h"

// Operations that menu buttons are bound to.
class ButtonHelper : public engine::Component {
 public:
  // Wipes the store down to "MotorBayBought" = 1, flushes it, destroys the run controller and
  // reloads the active scene.
  void ResetProgress();
  // Debug: every stage's diamonds back to 0.
  void WipeStars();
  // Debug: points and coins raised to 500000 (the application manager's cheat).
  void Cheat();
  void LoadLevelSimple(const std::string& levelName);  // at once
  void TutorialClose();       // the main menu's tutorial page closes and its stage loads
  void RestoreHighscores();   // the highscore restore scene, when the loader exists
  void GoTo(const std::string& target);  // at once, through the loader when there is one
  void ExitToSystem();
  // The leaderboard screen, when the game-services manager exists; signed out the screen
  // says so.
  void ShowLeaderboard();
  // The run controller's resolution presets: the lowest, the highest, the next one.
  void ResolutionMin();
  void ResolutionMax();
  void ResolutionChange();
};
