#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/assets/LevelName.h"
#include "game/session/CareerLog.h"
#include "game/session/CareerPolicy.h"
#include "game/session/PlayerHands.h"

namespace engine {
class Engine;
class Input;
class UiButton;
}  // namespace engine
class Strada_GameOverPanel;
class Strada_MainMenuHandler;
class Strada_ModHandler;
class LevelSelector;

// Plays a career through the game's own screens, as a player does: from the start-up chain
// (agreement, title) to the garage, the stage selector and a run the autopilot drives, then
// from the results back to the garage, run after run. Between runs it buys and chooses by
// CareerPolicy. It acts only by pressing buttons with PlayerHands, so it never presses one a
// player could not; a button it waits for that does not become pressable, or a click that
// comes to nothing, ends the career with the reason.
class CareerDriver {
 public:
  CareerDriver(engine::Engine& engine, engine::Input& input, int runs, CareerLog& log);

  // After every frame: goes on with the click under way or presses what the screen in front
  // asks for next. True once the career has played its runs or has failed (problem()).
  bool AfterFrame();
  const std::string& problem() const { return problem_; }
  bool done() const { return static_cast<int>(log_.runs.size()) >= runs_; }

 private:
  // Once a garage visit begins: what it buys and plays, and how far it has got.
  struct Visit {
    CareerPolicy::Visit plan;
    int upgradeCoins = 0;  // left for upgrades
    bool carPressed = false, stagePressed = false;
    bool upgradesDone = false;
    std::vector<std::string> bought;  // as the buttons were pressed
  };

  void ActOnScreen();
  void OnTitle();
  void OnMainMenu();
  void OnCarStand(Strada_MainMenuHandler& menu);
  void OnUpgrades(Strada_ModHandler& mods);
  void OnStageSelector(LevelSelector& selector);
  void OnStage();
  void RecordRun();
  // Presses `button` if a player can; otherwise waits for it, and fails once it stays out of
  // reach too long. Only a `repeatable` one (a carousel's arrow) is pressed twice running
  // without a pause to see what the first press did.
  void Press(engine::UiButton* button, const std::string& wanted, bool repeatable = false);
  void PressNamed(const char* under, const char* name, bool repeatable = false);
  void Fail(const std::string& problem);
  double Now() const;
  double Hours() const;

  engine::Engine& engine_;
  PlayerHands hands_;
  CareerPolicy policy_;
  CareerLog& log_;
  int runs_;
  std::optional<Visit> visit_;
  std::vector<std::string> lastBought_;  // the visit before the run in progress
  bool runRecorded_ = false;
  bool noted_ = false;  // what was open before the first run
  int settleFrames_ = 0;  // frames left before the next press
  std::string scene_;     // the scene in front when last looked
  engine::Ref<Strada_GameOverPanel> results_;  // the run's results panel, found once a stage
  double waitingSince_ = -1.0;  // real time the wanted button has been out of reach since
  std::string waitingFor_;
  double lastPressAt_ = 0.0;
  std::string problem_;
};
