// The garage through the real main menu: browsing the stand, the three locks and why they
// hold, buying, selecting, and what survives a restart.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"
#include "game/support/MenuSession.h"

namespace {

// Works the garage through its buttons and keys, and writes coins, XP or a selection straight to
// the store when a test needs a certain starting state.
class GarageTest : public MenuSessionTest {
 protected:
  // A missing label reads "?", so the comparison fails with a readable text instead of a crash.
  static std::string Shown(const engine::Ref<engine::Text>& label) { return label ? label->text : "?"; }
  // Browses with the stand's right arrow until `index` is on the stand.
  void ShowCar(int index) {
    // The stand wraps round, so the right arrow reaches any car; the limit of 20 clicks ends the
    // search for an index that does not exist.
    for (int i = 0; i < 20 && menu().carIndex != index; ++i) Click("CarSelection", "Next");
    ASSERT_EQ(menu().carIndex, index);
  }
  // One point above the level's threshold, so the level is surely reached.
  static void ReachLevel(int level) { StoreKeys::Xp.Set(static_cast<int>(ScoreManager::neededXp(level)) + 1); }
  // Ownership is looked up under the car's instance name, not the bare catalogue name.
  static BuiltStoreKey<int> Owned(const std::string& car) { return StoreKeys::CarOwned.For(StoreKeys::CarInstanceName(car)); }
};

TEST_F(GarageTest, BrowsingWrapsBothWaysAndTheFreeCarIsOwnedWhenShown) {
  OpenGarage();
  const int cars = static_cast<int>(menu().createdCars.size());
  ASSERT_GE(cars, 8);
  EXPECT_EQ(menu().carIndex, 0);
  EXPECT_EQ(Owned("Bolt").Get(), 1);
  // The free car is marked under its bare name as well.
  EXPECT_EQ(StoreKeys::CarOwned.For("Bolt").Get(), 1);
  // One step back from the first car lands on the last, and one step forward from there returns to
  // the first.
  Click("CarSelection", "Previous");
  EXPECT_EQ(menu().carIndex, cars - 1);
  EXPECT_TRUE(menu().createdCars[static_cast<size_t>(cars - 1)]->activeSelf());
  EXPECT_FALSE(menu().createdCars[0]->activeSelf()) << "one car on the stand at a time";
  Click("CarSelection", "Next");
  EXPECT_EQ(menu().carIndex, 0);
  EXPECT_EQ(Shown(menu().vehicleNameText), "BOLT");
  EXPECT_EQ(StoreKeys::CarsTotal.Get(), cars);
}

TEST_F(GarageTest, ALockedOrTooDearCarCannotBeBoughtAndTheStandSaysWhy) {
  OpenGarage();
  // Coins in plenty, so only the level can be what holds the car back.
  StoreKeys::Currency.Set(1000000);
  ShowCar(1);  // Comet: level 4
  EXPECT_FALSE(Active(menu().buyCarButton));
  EXPECT_EQ(Shown(menu().textLock), "LVL 4");
  EXPECT_EQ(Shown(menu().purchaseNotice), "REACH LEVEL 4 TO BUY");

  // Lifts the level lock, which leaves the diamonds as the reason.
  ReachLevel(10);
  ShowCar(5);  // Ranger: three diamonds on Sunny Coast
  EXPECT_FALSE(Active(menu().buyCarButton));
  EXPECT_EQ(Shown(menu().textLock), "SUNNY COAST");
  EXPECT_EQ(Shown(menu().purchaseNotice), "COLLECT 3 DIAMONDS ON SUNNY COAST TO BUY");

  // With level 4 reached, only the price is left: Comet costs 15000, so 100 coins fall 14900
  // short. The button is active this time, and pressing it takes nothing and explains why.
  StoreKeys::Currency.Set(100);
  ShowCar(1);
  ASSERT_TRUE(Active(menu().buyCarButton));
  Click("CarSelection", "Buy");
  EXPECT_EQ(StoreKeys::Currency.Get(), 100);
  EXPECT_EQ(Owned("Comet").Get(), 0);
  EXPECT_EQ(Shown(menu().purchaseNotice), "NOT ENOUGH COINS: 14900 MORE NEEDED");
}

TEST_F(GarageTest, BuyingPaysOnceOwnsTheCarAndTheSelectionSurvivesARestart) {
  OpenGarage();
  ReachLevel(4);
  // Five coins more than the price, so the remainder shows that exactly 15000 was taken.
  StoreKeys::Currency.Set(15005);
  ShowCar(1);
  // Held on to before the purchase, so the second tap lands on the same spot after the button has
  // gone.
  engine::UiButton& buy = ButtonUnder("CarSelection", "Buy");
  ASSERT_TRUE(Active(menu().buyCarButton));
  Tap(buy);
  EXPECT_EQ(StoreKeys::Currency.Get(), 5);
  EXPECT_EQ(Owned("Comet").Get(), 1);
  // Comet and the free car.
  EXPECT_EQ(StoreKeys::CarsOwned.Get(), 2);
  EXPECT_FALSE(Active(menu().buyCarButton));
  Tap(buy);  // where the buy button was, the select button now is
  EXPECT_EQ(StoreKeys::Currency.Get(), 5) << "paid once";
  EXPECT_EQ(StoreKeys::SelectedPlayerCarIndex.Get(), 1);

  // A second launch on the same store: the selection has to come from what was saved.
  Launch(true);
  Open("MainMenu");
  RunFrames(3);
  EXPECT_EQ(menu().carIndex, 1);
  EXPECT_EQ(Shown(menu().vehicleNameText), "COMET");
  EXPECT_TRUE(Active(menu().selectCarButton));
}

TEST_F(GarageTest, AStoredCarOutsideTheCatalogueShowsTheFirstCar) {
  // One index past the end and one below zero.
  for (int stored : {99, -3}) {
    SCOPED_TRACE(stored);
    Launch(true);
    // Written before the main menu opens, so the menu meets the bad index while setting up its
    // stand.
    StoreKeys::SelectedPlayerCarIndex.Set(stored);
    Open("MainMenu");
    RunFrames(2);
    EXPECT_EQ(menu().carIndex, 0);
    EXPECT_TRUE(menu().createdCars[0]->activeSelf());
  }
}

TEST_F(GarageTest, KeysAndEscapeMoveBetweenThePanels) {
  OpenGarage();
  Key(engine::Key::Return);  // NEXT has the focus on the stand
  EXPECT_TRUE(Active(menu().sceneSelectionMenu));
  Key(engine::Key::Escape);
  EXPECT_TRUE(Active(menu().carSelectionMenu));
  // On the stand there is no panel left to close, so Escape asks about leaving the game.
  Key(engine::Key::Escape);
  RunUntilScene("confirmExit", 2.0f);
  Key(engine::Key::Return);  // KEEP PLAYING has the focus
  RunUntilScene("MainMenu", 2.0f);
}

TEST_F(GarageTest, AGamepadBrowsesTheStandAndItsBackButtonLeavesThePanel) {
  OpenGarage();
  const auto stick = [this](float x) {
    Queue(engine::InputEvent::AxisValue(engine::Axis::Horizontal, x, engine::AxisSource::Gamepad));
    RunFrames(1);
  };
  const auto press = [this](engine::Button button) {
    // Press and release go into separate frames, so the menu sees the button go down before it
    // comes up.
    Queue(engine::InputEvent::ButtonDown(button));
    RunFrames(1);
    Queue(engine::InputEvent::ButtonUp(button));
    RunFrames(1);
  };
  // From NEXT (bottom right) the stick goes up past MODIFY to the stand's right arrow; A
  // presses it.
  for (int i = 0; i < 2; ++i) {
    Queue(engine::InputEvent::AxisValue(engine::Axis::Vertical, 0.9f, engine::AxisSource::Gamepad));
    RunFrames(1);
    // Back to neutral before the next push, so the two pushes count as two steps and not as one
    // stick held up.
    Queue(engine::InputEvent::AxisValue(engine::Axis::Vertical, 0.0f, engine::AxisSource::Gamepad));
    RunFrames(1);
  }
  press(engine::Button::Submit);
  EXPECT_EQ(menu().carIndex, 1);
  // A stick at rest leaves the focus on the arrow, so the next press browses one car further.
  stick(0.0f);
  press(engine::Button::Submit);
  EXPECT_EQ(menu().carIndex, 2);
  Click("CarSelection", "Onwards");
  ASSERT_TRUE(Active(menu().sceneSelectionMenu));
  press(engine::Button::Cancel);
  EXPECT_TRUE(Active(menu().carSelectionMenu));
}

TEST_F(GarageTest, EscapeLeavesEveryPageForTheOneItWasOpenedFrom) {
  struct Case {
    const char* under;
    const char* button;
    // Pointers to members, so a row names its panels without a menu at hand; they are resolved
    // against the live menu inside the loop.
    engine::Ref<engine::GameObject> Strada_MainMenuHandler::*opens;
    engine::Ref<engine::GameObject> Strada_MainMenuHandler::*backTo;
  };
  OpenGarage();
  for (const Case& c : {Case{"TopBar", "Options", &Strada_MainMenuHandler::optionsMenu, &Strada_MainMenuHandler::carSelectionMenu},
                        Case{"TopBar", "Coins", &Strada_MainMenuHandler::coinsMenu, &Strada_MainMenuHandler::carSelectionMenu},
                        Case{"CarSelection", "Modify", &Strada_MainMenuHandler::modificationMenu, &Strada_MainMenuHandler::carSelectionMenu},
                        Case{"CarSelection", "Leaderboards", &Strada_MainMenuHandler::leaderboardMenu, &Strada_MainMenuHandler::carSelectionMenu},
                        Case{"CarSelection", "Achievements", &Strada_MainMenuHandler::achievementsMenu, &Strada_MainMenuHandler::carSelectionMenu},
                        Case{"Options", "Credits", &Strada_MainMenuHandler::creditsMenu, &Strada_MainMenuHandler::optionsMenu}}) {
    SCOPED_TRACE(c.button);
    // Credits can only be reached from the options page, so that page is opened first.
    if (c.backTo == &Strada_MainMenuHandler::optionsMenu) Click("TopBar", "Options");
    Click(c.under, c.button);
    ASSERT_TRUE(Active(menu().*c.opens));
    Key(engine::Key::Escape);
    EXPECT_FALSE(Active(menu().*c.opens));
    EXPECT_TRUE(Active(menu().*c.backTo));
    // Escape went back one page, to the options; a second one returns to the stand, where each
    // case has to begin.
    if (c.backTo != &Strada_MainMenuHandler::carSelectionMenu) Key(engine::Key::Escape);
    ASSERT_TRUE(Active(menu().carSelectionMenu));
  }
}

}  // namespace
