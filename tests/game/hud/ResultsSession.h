#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Objects.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/hud/Strada_ButtonSlideAnimation.h"
#include "game/hud/Strada_GameOverPanel.h"
#include "game/support/PlaySession.h"

// The real play scene driven to the end of a run and its results screen.
class ResultsSession : public PlaySessionTest {
 protected:
  static constexpr float kCountdown = 4.0f;

  GameManager& manager() { return *GameManager::Instance; }
  Strada_GameOverPanel& panel() { return *engine::FindObjectOfType<Strada_GameOverPanel>(); }
  bool resultsShown() { return panel().content && panel().content->activeSelf(); }

  // Past the countdown into the live run.
  void StartRun(const std::string& stage = "MotorBay") {
    StartStage(stage);
    ReleaseCar();
  }
  void ReleaseCar() {
    // A restart passes through the blank loader (or the advert break) before the stage is back.
    const double giveUp = clock().unscaledTimeAsDouble() + 30.0;
    while (!Strada_GamePlayHandler::Instance() && clock().unscaledTimeAsDouble() < giveUp) engine().Frame();
    RunGameSeconds(kCountdown + 0.05f);
    ASSERT_TRUE(handler().gameStarted);
  }
  // Until the results are up and every row has slid in and counted.
  void WaitForResults() {
    const double giveUp = clock().unscaledTimeAsDouble() + 30.0;
    while (!(resultsShown() && RowsDone()) && clock().unscaledTimeAsDouble() < giveUp) engine().Frame();
    ASSERT_TRUE(resultsShown());
    ASSERT_TRUE(RowsDone()) << "the rows never finished counting";
  }
  bool RowsDone() {
    engine::GameObject* total = panel().content ? panel().content->FindChild("Total") : nullptr;
    auto* row = total ? total->GetComponent<Strada_ButtonSlideAnimation>() : nullptr;
    return row && row->endedAnimation;
  }
  // The live run's score as the play scene hands it to the bank.
  int WholeScore() { return static_cast<int>(player()->score); }

  static const std::string& Shown(const engine::Ref<engine::Text>& label) { return label->text; }
  static int ShownInt(const engine::Ref<engine::Text>& label) { return std::stoi(label->text); }
};
