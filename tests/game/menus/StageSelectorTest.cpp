// The stage selector in the real main menu: where it opens, locks, buying a stage, and the
// start of a run with the stage and car chosen in the menu.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/garage/LevelSelector.h"
#include "game/garage/StageIndex.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"
#include "game/support/MenuSession.h"

namespace {

// Reaches the stage selector through the menu's own buttons and writes levels, coins and ownership
// straight into the store. The checks cover the two locks on a stage, first the player's level and
// then the purchase, and how the chosen position wraps around and is kept. The last test carries
// the chosen stage and car all the way into the run.
class StageSelectorTest : public MenuSessionTest {
 protected:
  void OpenSelector() {
    Launch(true);
    RewardTakenToday();
    Open("MainMenu");
    RunFrames(2);
    Click("CarSelection", "Onwards");
    RunFrames(1);
  }
  static LevelSelector& selector() { return *engine::FindObjectOfType<LevelSelector>(); }
  static std::string Shown(const engine::Ref<engine::Text>& label) { return label ? label->text : "?"; }
  static bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  void Browse(int steps) {
    for (int i = 0; i < steps; ++i) Click("StageSelection", "Next");
  }
  // The cast drops any fraction, so the extra 1 makes sure the threshold is passed: a need of
  // 250.7 would give 251.
  static void ReachLevel(int level) { StoreKeys::Xp.Set(static_cast<int>(ScoreManager::neededXp(level)) + 1); }
};

TEST_F(StageSelectorTest, TheStoredPositionIsCorrectedAndBrowsingWraps) {
  const struct {
    int stored;
    int shown;
  } cases[] = {{12, 0}, {-1, 11}, {3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Launch(true);
    RewardTakenToday();
    // Written before the menu opens, so that the selector starts from it.
    StoreKeys::LastLevelSelected.Set(c.stored);
    Open("MainMenu");
    RunFrames(2);
    Click("CarSelection", "Onwards");
    RunFrames(1);
    EXPECT_EQ(selector().selectionID, c.shown);
  }
  // The last case left the selector at 3, so 9 steps bring it to 12, which wraps to 0.
  Browse(12 - 3);
  EXPECT_EQ(selector().selectionID, 0);
  // The label counts from 1, so position 0 reads as 1 of 12.
  EXPECT_EQ(selector().stageId->myText->text, "1/12");
  Click("StageSelection", "Previous");
  EXPECT_EQ(selector().selectionID, 11);
}

TEST_F(StageSelectorTest, ALevelLockedStageShowsItsLevelAndCannotBeChosen) {
  OpenSelector();
  Browse(1);  // Sunny Coast: level 1
  EXPECT_EQ(Shown(selector().desc), "LVL 1");
  EXPECT_FALSE(selector().nextButton->gameObject().activeInHierarchy());
  // The level lock comes first: until the level is reached the purchase isn't even offered.
  EXPECT_FALSE(Active(selector().buyStageButton));
  EXPECT_EQ(selector().levelImage->color, engine::Vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(StageSelectorTest, AStageNotOwnedOffersItsPurchaseAndBuyingItUnlocksIt) {
  OpenSelector();
  // Lifts the level lock, so that only the purchase stands between the player and the stage.
  ReachLevel(1);
  StoreKeys::Currency.Set(2000);
  Browse(1);
  ASSERT_TRUE(Active(selector().buyStageButton));
  EXPECT_EQ(Shown(selector().buyStageText), "BUY FOR\n2500");
  Click("StageSelection", "Buy");
  EXPECT_EQ(StoreKeys::StageBought.For(LevelName::SunnyCoast).Get(), 0);
  // 2500 minus the 2000 in hand leaves 500 missing, and the refused purchase must leave the stage
  // unbought.
  EXPECT_EQ(Shown(selector().purchaseNotice), "NOT ENOUGH COINS: 500 MORE NEEDED");
  StoreKeys::Currency.Set(2600);
  Click("StageSelection", "Buy");
  EXPECT_EQ(StoreKeys::StageBought.For(LevelName::SunnyCoast).Get(), 1);
  // 2600 minus 2500 leaves 100.
  EXPECT_EQ(StoreKeys::Currency.Get(), 100);
  EXPECT_TRUE(selector().wasBought);
  EXPECT_EQ(Shown(selector().nextText), "PLAY");
  EXPECT_FALSE(Active(selector().buyStageButton));
  // Buying also keeps this stage as the last one selected, without PLAY being pressed.
  EXPECT_EQ(StoreKeys::LastLevelSelected.Get(), 1);
}

TEST_F(StageSelectorTest, TheStageStartedHereIsTheOneThatPlaysWithTheCarOfTheGarage) {
  Launch(true);
  RewardTakenToday();
  StoreKeys::StageBought.For(LevelName::TsukiHighway).Set(1);
  // The stored key is made from the car's name; the run's car carries the same name with "(Clone)"
  // added.
  StoreKeys::CarOwned.For(StoreKeys::CarInstanceName("Comet")).Set(1);
  Open("MainMenu");
  RunFrames(2);
  Click("CarSelection", "Next");
  // Next only browses to car 1; Select makes it the car for the run.
  Click("CarSelection", "Select");
  Click("CarSelection", "Onwards");
  // Two steps from position 0 lead to Tsuki Highway, the same 2 that is expected in the store at
  // the end.
  Browse(2);
  Click("StageSelection", "Play");
  Strada_MainMenuHandler& menu = *Strada_MainMenuHandler::Instance();
  ASSERT_TRUE(Active(menu.tutorialMenu)) << "a stage choice opens its tutorial page";
  EXPECT_EQ(menu.tutoCache, "TsukiHighway");
  Click("Tutorial", "Go");
  ASSERT_TRUE(Active(menu.loadingScreen));
  EXPECT_EQ(Shown(menu.loadingTitle), "TSUKI HIGHWAY");
  float lastBar = 0.0f;
  bool barMoved = false;
  for (int frame = 0; frame < 60 && activeScene() == "MainMenu"; ++frame) {
    // The menu is fetched again in each frame, because it can be gone once the stage takes over.
    if (Strada_MainMenuHandler* still = Strada_MainMenuHandler::Instance(); still && still->loadingBar) {
      // Needs at least one frame strictly between 0 and 0.9, so a bar that jumps straight from
      // empty to nearly full doesn't count as moving.
      barMoved = barMoved || (still->loadingBar->value() > 0.0f && still->loadingBar->value() < 0.9f);
      EXPECT_GE(still->loadingBar->value(), lastBar);
      lastBar = still->loadingBar->value();
    }
    // One frame at a time, so that no value of the bar goes by unseen.
    engine().Frame();
  }
  EXPECT_TRUE(barMoved) << "the loading bar shows the stage's build";
  RunUntilScene("TsukiHighway", 2.0f);
  EXPECT_EQ(GameManager::Instance->currentLevel, LevelName::TsukiHighway);
  EXPECT_TRUE(GameManager::Instance->twoWay);
  Strada_GamePlayHandler& play = *Strada_GamePlayHandler::Instance();
  EXPECT_EQ(play.selectedCarIndex, 1);
  ASSERT_TRUE(play.player);
  EXPECT_EQ(play.player->name(), "Comet(Clone)");
  EXPECT_EQ(StoreKeys::LastLevelSelected.Get(), 2);
}

}  // namespace
