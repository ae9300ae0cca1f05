#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/RunResultsScreen.h"
#include "game/progression/RunBankReceipt.h"

namespace engine {
class GameObject;
class Text;
class UiButton;
}  // namespace engine

// The results panel of a play scene: a real second after the run ends it makes sure the run
// is banked, then shows how it ended, its figures, the coins each earned, the stage bonus, the
// total and the bank, and starts the rows' slide-ins and count-ups. Restart and menu buttons.
class Strada_GameOverPanel : public engine::Component, public RunResultsScreen {
 public:
  static constexpr float kResultsDelay = 1.0f;  // real seconds after the end

  engine::Ref<engine::GameObject> content;  // hidden until the results are shown
  engine::Ref<engine::Text> busted;
  engine::Ref<engine::Text> totalScore;
  engine::Ref<engine::Text> totalDistance;
  engine::Ref<engine::Text> totalNearMiss;
  engine::Ref<engine::Text> totalBoostSeconds;
  engine::Ref<engine::Text> totalBoostWrecks;
  engine::Ref<engine::Text> totalOppositeDirection;
  engine::Ref<engine::Text> totalDuration;
  engine::Ref<engine::Text> totalDistanceMoney;
  engine::Ref<engine::Text> totalNearMissMoney;
  engine::Ref<engine::Text> totalBoostSecMoney;
  engine::Ref<engine::Text> totalBoostWreckMoney;
  engine::Ref<engine::Text> totalOppositeDirectionMoney;
  engine::Ref<engine::Text> totalDurationMoney;
  engine::Ref<engine::Text> totalStageBonus;
  engine::Ref<engine::Text> totalStageBonusMoney;
  engine::Ref<engine::Text> totalMoney;
  engine::Ref<engine::Text> currency;
  engine::Ref<engine::UiButton> restartButton;  // has the keyboard and gamepad focus once shown
  int totalBoostWreckMP = 5;  // coins per wreck

  // Coins per unit, from the tuning asset; the boost seconds are paid at its overspeed rate.
  int totalDistanceMoneyMP() const;
  int totalNearMissMoneyMP() const;
  int totalBoostSecsMoneyMP() const;
  int totalOppositeDirectionMP() const;

  engine::Routine DisplayResults(Strada_PlayerHandler* player) override;
  RunEarnings::Rates earningRates() const override;
  void UpdateBank();  // "Currency" into the bank label

  void RestartGame();  // the buttons: through the play scene's flow
  void MainMenu();

  // "FINISHED!" at the goal, else "TIME'S UP!" when the time ran out, else "BUSTED".
  static std::string EndingTitle(bool timesUp, bool goal);
  // The whole score; on a goal stage the share of the way covered, or the time at the goal.
  static std::string ScoreText(const RunTally& run);

 private:
  void ShowRun(const RunBankReceipt& receipt);
  void ShowEarnings(const RunEarnings& earnings);
  void FocusRestart();
};
