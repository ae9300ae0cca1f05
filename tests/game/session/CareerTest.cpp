// The career: a player's way through the game's own screens, run after run, buying by its
// policy, and pressing only what a player can press.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/garage/Strada_ModHandler.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/UiParts.h"
#include "game/session/CareerDriver.h"
#include "game/session/CareerRun.h"
#include "game/session/GameSession.h"
#include "game/session/PlayerHands.h"
#include "game/support/MenuSession.h"
#include "support/TempDir.h"

namespace {

bool Pressed(const std::vector<std::string>& presses, const std::string& path) {
  return std::find(presses.begin(), presses.end(), path) != presses.end();
}

// A new player from the start-up chain: two runs, each banked, with nothing but presses.
TEST(CareerTest, ANewPlayerPlaysRunAfterRunThroughTheMenus) {
  RunError error;
  CareerRunOptions options;
  options.runs = 2;
  options.seed = 3;
  const std::optional<CareerResult> career = CareerRun::Run(options, error);
  ASSERT_TRUE(career) << error.message;
  ASSERT_EQ(career->problem, "");
  const CareerLog& log = career->log;
  ASSERT_EQ(log.runs.size(), 2u);
  // What the second run plays depends on what the first earned; the buying order has its own tests.
  EXPECT_EQ(log.runs[0].stage, "MotorBay");
  for (const CareerLog::Run& run : log.runs) {
    SCOPED_TRACE(run.run);
    EXPECT_EQ(run.car, "Bolt");
    EXPECT_GT(run.coins, 0) << "the run was banked";
    EXPECT_GT(run.runTime, 0.0f);
  }
  EXPECT_GT(log.runs[1].playHours, log.runs[0].playHours);
  for (const char* path : {"AgreementCanvas/Card/Accept", "TitleCanvas/WhatsNew/Card/Ok", "TitleCanvas/Buttons/Play",
                           "MenuCanvas/CarSelection/Onwards", "MenuCanvas/RewardPanel/Card/Skip",
                           "MenuCanvas/StageSelection/Card/Play", "MenuCanvas/Tutorial/Card/Go",
                           "GameOverCanvas/Content/MainMenu"}) {
    EXPECT_TRUE(Pressed(log.presses, path)) << path << " among " << ::testing::PrintToString(log.presses);
  }
  EXPECT_EQ(std::count(log.presses.begin(), log.presses.end(), "AgreementCanvas/Card/Accept"), 1) << "pressed once, then waited";
  ASSERT_TRUE(log.Stage("MotorBay") && log.Stage("SunnyCoast"));
  EXPECT_EQ(log.Stage("MotorBay")->boughtRun, 0);
  // Sunny Coast opens at level 1: with the first run that reached it.
  std::optional<int> levelOne;
  for (const CareerLog::Run& run : log.runs) {
    if (!levelOne && run.level >= 1) levelOne = run.run;
  }
  EXPECT_EQ(log.Stage("SunnyCoast")->openedRun, levelOne);
  if (const std::optional<int> bought = log.Stage("SunnyCoast")->boughtRun) {
    ASSERT_TRUE(levelOne);
    EXPECT_GE(*bought, *levelOne) << "never bought before it opened";
  }
}

// A session started from the title, a driver playing it, on a store a test prepared.
class CareerVisitTest : public ::testing::Test {
 protected:
  void Prepare(int coins, int level) {
    auto opened = engine::PreferenceStore::Open(dir_.path());
    ASSERT_TRUE(opened) << opened.error;
    StoreKeys::Currency.Set(coins);
    StoreKeys::Xp.Set(static_cast<int>(ScoreManager::neededXp(level)) + 1);
  }
  // Plays from the title until the first run's stage is loaded or the driver stops.
  void PlayToTheFirstRun() {
    SessionConfig config;
    config.dataDir = dir_.path();
    config.autopilot = true;
    config.managersAtStart = false;
    session_ = std::make_unique<GameSession>(config);
    ASSERT_EQ(session_->error(), "");
    ASSERT_EQ(session_->OpenScene("title"), "");
    driver_ = std::make_unique<CareerDriver>(session_->engine(), session_->input(), 1, log_);
    engine::Engine& engine = session_->engine();
    const double giveUp = engine.clock().unscaledTimeAsDouble() + 200.0;
    while (!ParseLevelName(engine.scenes().activeSceneName()) && engine.clock().unscaledTimeAsDouble() < giveUp) {
      engine.Frame();
      if (driver_->AfterFrame()) break;
    }
  }
  void CoverTheCarStand() {
    if (engine::GameObject* stand = engine::FindObject("CarSelection")) MenuParts::Shade(stand->transform(), engine::Color(0, 0, 0, 0.5f));
  }
  void TearDown() override {
    driver_.reset();
    session_.reset();
  }

  TempDir dir_;
  CareerLog log_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<CareerDriver> driver_;
};

TEST_F(CareerVisitTest, TheCheaperOfTheNextStageAndCarIsBoughtFirstThenTheOtherThenTheNewStageIsPlayed) {
  Prepare(30000, 6);
  PlayToTheFirstRun();
  ASSERT_EQ(driver_->problem(), "");
  EXPECT_EQ(session_->engine().scenes().activeSceneName(), "SunnyCoast") << "a stage not played yet comes first";
  EXPECT_EQ(StoreKeys::StageBought.For(LevelName::SunnyCoast).Get(), 1);
  EXPECT_EQ(StoreKeys::CarOwned.For(StoreKeys::CarInstanceName("Comet")).Get(), 1);
  EXPECT_EQ(StoreKeys::Currency.Get(), 30000 - 2500 - 15000);
  EXPECT_EQ(StoreKeys::SelectedPlayerCarIndex.Get(), 1) << "the best car owned is driven";
  EXPECT_TRUE(Pressed(log_.presses, "MenuCanvas/CarSelection/Info/Buy"));
  EXPECT_TRUE(Pressed(log_.presses, "MenuCanvas/CarSelection/Info/Select"));
  EXPECT_TRUE(Pressed(log_.presses, "MenuCanvas/StageSelection/Card/Buy"));
}

TEST_F(CareerVisitTest, WithNothingOpenToSaveForTheCoinsGoIntoUpgradesCheapestFirst) {
  Prepare(3000, 0);
  PlayToTheFirstRun();
  ASSERT_EQ(driver_->problem(), "");
  const std::string car = StoreKeys::CarInstanceName("Bolt");
  // Brakes 800, then speed 1000 and handling 1000 (brakes at level 1 cost the same, and come
  // later in the list): 200 left, which buys nothing.
  EXPECT_EQ(StoreKeys::CarBrakeLevel.For(car).Get(), 1);
  EXPECT_EQ(StoreKeys::CarSpeedLevel.For(car).Get(), 1);
  EXPECT_EQ(StoreKeys::CarHandlingLevel.For(car).Get(), 1);
  EXPECT_EQ(StoreKeys::Currency.Get(), 200);
  for (const char* path : {"MenuCanvas/CarSelection/Modify", "MenuCanvas/Modifications/ModPanel/UPGRADESTab",
                           "MenuCanvas/Modifications/Done"}) {
    EXPECT_TRUE(Pressed(log_.presses, path)) << path;
  }
}

// The driver cannot reach past what covers a button: it waits, then stops and says why.
TEST_F(CareerVisitTest, AButtonCoveredByAnotherPageIsNeverPressed) {
  Prepare(0, 1);  // Sunny Coast is open but out of reach: nothing to upgrade, on to the stages
  SessionConfig config;
  config.dataDir = dir_.path();
  config.managersAtStart = true;
  session_ = std::make_unique<GameSession>(config);
  ASSERT_EQ(session_->OpenScene("MainMenu"), "");
  engine::Engine& engine = session_->engine();
  engine.RunFrames(3);
  CoverTheCarStand();
  driver_ = std::make_unique<CareerDriver>(engine, session_->input(), 1, log_);
  const double giveUp = engine.clock().unscaledTimeAsDouble() + 100.0;
  while (!driver_->AfterFrame() && engine.clock().unscaledTimeAsDouble() < giveUp) engine.Frame();
  EXPECT_NE(driver_->problem().find("to press CarSelection/Onwards"), std::string::npos) << driver_->problem();
  EXPECT_NE(driver_->problem().find("the page in front covers it"), std::string::npos) << driver_->problem();
  EXPECT_TRUE(log_.presses.empty());
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
}

// What the hands refuse in the real main menu, and what they press.
class PlayerHandsTest : public MenuSessionTest {
 protected:
  static std::string Why(const std::string& under, const std::string& name) {
    return PlayerHands::WhyNotPressable(ButtonUnder(under, name));
  }
};

TEST_F(PlayerHandsTest, RefusesWhatAPlayerCannotPressAndQueuesNothing) {
  OpenGarage();
  EXPECT_EQ(PlayerHands::WhyNotPressable(*menu().sceneSelectionMenu->FindChild("Play")->GetComponent<engine::UiButton>()),
            "it is not shown")
      << "a page not in front";
  engine::UiButton& onwards = ButtonUnder("CarSelection", "Onwards");
  onwards.SetInteractable(false);
  EXPECT_EQ(Why("CarSelection", "Onwards"), "it is not interactable");
  onwards.SetInteractable(true);
  onwards.gameObject().GetComponent<engine::Image>()->color.a = 0.0f;
  EXPECT_EQ(Why("CarSelection", "Onwards"), "it cannot be seen");
  onwards.gameObject().GetComponent<engine::Image>()->color.a = 1.0f;
  onwards.rectTransform()->anchoredPosition.x += 2000.0f;
  EXPECT_EQ(Why("CarSelection", "Onwards"), "it is off the screen");
  onwards.rectTransform()->anchoredPosition.x -= 2000.0f;
  // A picture laid over it hides it, though a click would go through to it.
  engine::GameObject& sticker = UiParts::Element(menu().carSelectionMenu->transform(), "Sticker", {1.0f, 0.0f}, {0.5f, 0.5f},
                                                 {-150, 130}, {220, 84});
  sticker.AddComponent<engine::Image>(engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
  EXPECT_EQ(Why("CarSelection", "Onwards"), "it is hidden under Sticker");
  // A veil over the stand takes the pointer.
  MenuParts::Shade(menu().carSelectionMenu->transform(), engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_NE(Why("CarSelection", "Previous").find("the page in front covers it (a press reaches Shade)"), std::string::npos)
      << Why("CarSelection", "Previous");

  PlayerHands hands(session().input());
  std::string refused;
  const int car = menu().carIndex;
  EXPECT_FALSE(hands.Press(ButtonUnder("CarSelection", "Previous"), refused));
  EXPECT_NE(refused.find("MenuCanvas/CarSelection/Previous cannot be pressed"), std::string::npos) << refused;
  RunFrames(2);
  EXPECT_EQ(menu().carIndex, car) << "nothing was pressed";
  EXPECT_TRUE(hands.pressed.empty());
}

TEST_F(PlayerHandsTest, APressIsAClickThatReachesItsButton) {
  OpenGarage();
  PlayerHands hands(session().input());
  std::string refused, problem;
  ASSERT_TRUE(hands.Press(ButtonUnder("CarSelection", "Next"), refused)) << refused;
  EXPECT_FALSE(hands.Press(ButtonUnder("CarSelection", "Next"), refused)) << "one click at a time";
  for (int frame = 0; frame < 3; ++frame) {
    engine().Frame();
    ASSERT_TRUE(hands.AfterFrame(problem)) << problem;
  }
  EXPECT_FALSE(hands.busy());
  EXPECT_EQ(menu().carIndex, 1);
  EXPECT_EQ(hands.pressed, (std::vector<std::string>{"MenuCanvas/CarSelection/Next"}));
}

}  // namespace
