// A whole visit with buttons only: start-up, agreement, title, garage, stage selector,
// tutorial, loading, a run to its end, the results and back to the main menu.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/progression/StoreKeys.h"
#include "game/support/MenuSession.h"

namespace {

class MenuJourneyTest : public MenuSessionTest {};

TEST_F(MenuJourneyTest, FromPreloadThroughARunAndBackToTheMainMenu) {
  Launch();
  Open("preload");
  RunUntilScene("agreement");
  Key(engine::Key::Return);  // ACCEPT has the focus
  RunUntilScene("Title");
  Click("WhatsNew", "Ok");  // the first start shows the notice of new stages
  Click("TitleCanvas", "Play");
  RunUntilScene("MainMenu");
  Click("CarSelection", "Onwards");
  // The first start offers the daily reward; skipped, the menu opens again on the car stand.
  Click("RewardPanel", "Skip");
  RunUntilScene("MainMenu", 2.0f);
  Click("CarSelection", "Onwards");
  // The notice preselected the newest stage; back to the first, which every player owns.
  for (int i = 0; i < 12 && engine::FindObject("StageSelection")->FindChild("Play")->activeInHierarchy() == false; ++i) {
    Click("StageSelection", "Next");
  }
  Click("StageSelection", "Play");
  Click("Tutorial", "Go");
  RunUntilScene("MotorBay");

  bool ended = false;
  const auto died = Strada_PlayerHandler::OnPlayerDied.Subscribe([&](Strada_PlayerHandler*) { ended = true; });
  const double giveUp = engine().clock().unscaledTimeAsDouble() + 120.0;
  while (!ended && engine().clock().unscaledTimeAsDouble() < giveUp) engine().Frame();
  Strada_PlayerHandler::OnPlayerDied.Unsubscribe(died);
  ASSERT_TRUE(ended) << "the run ends by itself: a crash or the clock";
  EXPECT_TRUE(GameManager::Instance->gameOver);
  // The results count up on real time before their buttons come.
  const double resultsBy = engine().clock().unscaledTimeAsDouble() + 30.0;
  engine::GameObject* menuButton = nullptr;
  while (!(menuButton = engine::FindObject("MainMenu")) && engine().clock().unscaledTimeAsDouble() < resultsBy) engine().Frame();
  ASSERT_NE(menuButton, nullptr) << "the results offer the way back";
  Click("GameOverCanvas", "MainMenu");
  RunUntilScene("MainMenu");
  EXPECT_FALSE(GameManager::Instance->gameSceneLoaded);
  EXPECT_GT(StoreKeys::StagePlayCount.For(LevelName::MotorBay).Get(), 0) << "the run was counted";
}

}  // namespace
