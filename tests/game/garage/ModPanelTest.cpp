/*
 * Tests the garage's modification panel by pressing its buttons and reading back four places: the
 * labels, the car's applier, the saved store keys and the coin balance. The panel is built once
 * per test by a scene builder, and the car is spawned after it. A typical test sets the balance,
 * opens a card, clicks a button found by its path, runs a frame so the panel catches up, and then
 * compares. Clicks on a hidden card do nothing, so a card has to be open before its buttons are
 * used. Purchases are saved under the car's object name, which ties them to one car.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/garage/ModCarFixture.h"
#include "game/garage/Strada_ModHandler.h"
#include "game/garage/Strada_ModificationColor.h"
#include "game/garage/Strada_ModificationUpgrade.h"
#include "game/garage/Strada_ModificationWheel.h"
#include "game/progression/StoreKeys.h"
#include "game/scenes/ModPanelBuilder.h"
#include "game/scenes/UiParts.h"
#include "support/TestNames.h"

namespace {

// The modification panel as the garage hosts it, over a catalogue car on the stand (which has
// no road to stand on here).
class ModPanelTest : public ModCarFixture {
 protected:
  // The UI system joins the engine before the scene loads, so the panel wakes with it present. The
  // car comes after the load, because loading the scene leaves nothing of the fixture's road, and
  // the frame at the end lets the panel meet the car before a test begins.
  ModPanelTest() {
    engine().AddSystem(ui_);
    // Built by a scene builder, as the garage builds it: the panel wakes with its parts in place.
    engine().scenes().Register("garage", [this](engine::Scene&) {
      // Runs inside LoadSceneNow, so handler is set by the time that call returns.
      handler = &ModPanelBuilder::Build(UiParts::Canvas("Garage", 0).transform());
    });
    engine().scenes().LoadSceneNow("garage");
    car = &Spawn();
    RunFrames(1);
  }
  // ui_ belongs to this class and is destroyed before the base fixture, so the engine has to let
  // go of it here. Shutdown comes first, while the system is still registered.
  ~ModPanelTest() override {
    engine().Shutdown();
    engine().RemoveSystem(ui_);
  }

  // Walks down from the panel one name at a time. For "SPEEDRow/Buy" the first pass takes
  // characters 0 to 7, "SPEEDRow", and moves start to 9; the second finds no slash, so min() ends
  // the name at the path's length, 12, and "Buy" is looked up below the row. Start is then 13 and
  // the loop ends. A name that is not found ends the walk early and is reported with the whole
  // path.
  template <class T>
  T& Button(const std::string& path) {  // "Row/Buy": each name below the one before
    engine::GameObject* object = &handler->gameObject();
    for (size_t start = 0; object && start <= path.size();) {
      const size_t end = std::min(path.find('/', start), path.size());
      object = object->FindChild(path.substr(start, end - start));
      start = end + 1;
    }
    if (!object) ADD_FAILURE() << path;
    return *object->GetComponent<T>();
  }
  // Fires the button's event directly, with no pointer or focus involved. Any component on the
  // button's object will do as the argument, since the UiButton is looked up beside it.
  static void Click(engine::Component& button) {
    button.gameObject().GetComponent<engine::UiButton>()->onClick.Invoke();
  }
  // The class card as its tab shows it; hidden cards' buttons do nothing.
  void Open(const engine::Ref<engine::GameObject>& card) {
    // ChooseClass is a toggle: choosing a card that is already open would hide it, hence the
    // check.
    if (!card->activeSelf()) handler->ChooseClass(card.get());
    RunFrames(1);
  }
  static std::string PriceText(const ModificationButton& button) { return button.priceLabel->text; }
  Strada_ModApplier& Mods() { return ModsOf(*car); }
  // Reads the saved balance and not a label, so a price check does not depend on what the panel
  // draws.
  static int Coins() { return StoreKeys::Currency.Get(); }

  Strada_ModHandler* handler = nullptr;
  engine::VehicleController* car = nullptr;

 private:
  // Registered with the engine by address, so it has to outlive that registration; the destructor
  // takes it out.
  engine::UiSystem ui_;
};

// --- upgrades -----------------------------------------------------------------------

struct LevelClassCase {
  // Start of the row's object name; the test appends "Row/Buy" to it.
  const char* row;
  // Getter for the level on the live car, compared with the saved level under key after each
  // purchase.
  int (Strada_ModApplier::*level)() const;
  const CarStoreKey<int>* key;
};
// Found by googletest through argument lookup, so a failing case prints its row name instead of
// raw bytes.
void PrintTo(const LevelClassCase& c, std::ostream* out) { *out << c.row; }

// The panel fixture run once per upgrade class; the three classes share one pricing rule and one
// top level.
class UpgradePriceTest : public ModPanelTest, public ::testing::WithParamInterface<LevelClassCase> {};

TEST_P(UpgradePriceTest, EachLevelCostsMoreTakesItsPriceOnceAndLevel5TakesNothing) {
  // Enough for five levels of a class: at the default speed prices they come to 1000 + 1250 + 1500
  // + 1750 + 2000 = 7500.
  StoreKeys::Currency.Set(100000);
  Open(handler->upgradesClass);
  auto& upgrade = Button<Strada_ModificationUpgrade>(std::string(GetParam().row) + "Row/Buy");
  for (int level = 0; level < 5; ++level) {
    // The price grows by a fixed step from the level already reached, so speed at level 3 asks
    // 1000 + 250 * 3 = 1750 for level 4.
    const int price = upgrade.basePrice + upgrade.priceIncrease * level;
    EXPECT_EQ(upgrade.upgradePrice, price) << "level " << level;
    EXPECT_EQ(PriceText(upgrade), std::to_string(price));
    // Read again on each pass, so a level charged twice or at its neighbour's price fails at that
    // level and not just in the final sum.
    const int before = Coins();
    Click(upgrade);
    RunFrames(1);
    EXPECT_EQ(Coins(), before - price) << "level " << level;
    // The outer parentheses are needed: a call binds tighter than .*, so without them the member
    // pointer itself would be called.
    EXPECT_EQ((Mods().*GetParam().level)(), level + 1);
    EXPECT_EQ(GetParam().key->For(kCar).Get(), level + 1);
  }
  EXPECT_TRUE(upgrade.fullyUpgraded);
  EXPECT_EQ(PriceText(upgrade), "UPGRADED");
  EXPECT_FALSE(upgrade.priceImage->enabled());
  const int atTop = Coins();
  // The sixth click, at the top level, must leave both the balance and the level alone.
  Click(upgrade);
  RunFrames(1);
  EXPECT_EQ(Coins(), atTop) << "nothing is taken at the top level";
  EXPECT_EQ((Mods().*GetParam().level)(), 5);
}

// Row, getter and key have to name the same class in each case, otherwise the purchase is made in
// one class and looked for in another.
INSTANTIATE_TEST_SUITE_P(
    Classes, UpgradePriceTest,
    ::testing::Values(LevelClassCase{"SPEED", &Strada_ModApplier::speedLevel, &StoreKeys::CarSpeedLevel},
                      LevelClassCase{"HANDLING", &Strada_ModApplier::handlingLevel, &StoreKeys::CarHandlingLevel},
                      LevelClassCase{"BRAKES", &Strada_ModApplier::brakeLevel, &StoreKeys::CarBrakeLevel}),
    NameFromPrintTo());

TEST_F(ModPanelTest, TheDefaultSpeedPricesRunFrom1000In250Steps) {
  auto& speed = Button<Strada_ModificationUpgrade>("SPEEDRow/Buy");
  EXPECT_EQ(speed.basePrice, 1000);
  EXPECT_EQ(speed.priceIncrease, 250);
}

// Options have a single step, so the first click goes straight to "UPGRADED": 20000 - 5000 leaves
// 15000, and the second click leaves it there. The turbo label still reading "OFF" shows that one
// option does not switch the other.
TEST_F(ModPanelTest, OptionsAreBoughtOnceAndShowOn) {
  StoreKeys::Currency.Set(20000);
  Open(handler->upgradesClass);
  auto& nos = Button<Strada_ModificationUpgrade>("NOSRow/Buy");
  EXPECT_EQ(PriceText(nos), "5000");
  EXPECT_EQ(handler->nosUpgradeLevel->text, "OFF");
  Click(nos);
  RunFrames(1);
  EXPECT_EQ(Coins(), 15000);
  EXPECT_TRUE(car->useNOS);
  EXPECT_TRUE(StoreKeys::CarNOS.For(kCar).Get());
  EXPECT_EQ(handler->nosUpgradeLevel->text, "ON");
  EXPECT_EQ(PriceText(nos), "UPGRADED");
  Click(nos);
  RunFrames(1);
  EXPECT_EQ(Coins(), 15000) << "bought once";
  EXPECT_EQ(handler->turboUpgradeLevel->text, "OFF");
}

TEST_F(ModPanelTest, TooFewCoinsBuyNothing) {
  // One coin short of the first speed level, which costs 1000.
  StoreKeys::Currency.Set(999);
  Open(handler->upgradesClass);
  Click(Button<Strada_ModificationUpgrade>("SPEEDRow/Buy"));
  Click(Button<Strada_ModificationUpgrade>("TURBORow/Buy"));
  RunFrames(1);
  EXPECT_EQ(Coins(), 999);
  EXPECT_EQ(Mods().speedLevel(), 0);
  EXPECT_FALSE(Mods().isTurboPurchased);
}

TEST_F(ModPanelTest, BarsFollowTheCarAndTheLevelLabelsShowTheLevels) {
  StoreKeys::Currency.Set(100000);
  Open(handler->upgradesClass);
  Click(Button<Strada_ModificationUpgrade>("SPEEDRow/Buy"));
  // The bars are read after three seconds of game time, the level labels at the same moment.
  RunGameSeconds(3.0f);
  // One of five steps from 180 to 220 adds 8, so level 1 gives 188, drawn on a bar whose full
  // length is 350. The bar for the top speed shows the level-5 value, 220, whatever the current
  // level.
  EXPECT_NEAR(handler->speedBar->value(), 188.0f / 350.0f, 1e-3f);
  EXPECT_NEAR(handler->maxSpeedBar->value(), 220.0f / 350.0f, 1e-3f);
  // Handling was not bought, so it still has its starting value of 2, shown as 0.2.
  EXPECT_NEAR(handler->handlingBar->value(), 0.2f, 1e-3f);
  EXPECT_EQ(handler->speedUpgradeLevel->text, "1");
  EXPECT_EQ(handler->brakeUpgradeLevel->text, "0");
}

// --- paint --------------------------------------------------------------------------

engine::Color ShellColor(const Strada_ModApplier& mods) { return mods.bodyRenderer->drawnMaterial()->color(); }

// Ownership of a free colour is written when its swatch is first shown, not when the panel is
// built. The test checks the key before and after opening the card, then puts a second car on the
// stand to show that the same swatch is owned separately there, in that car's own paint.
TEST_F(ModPanelTest, AFreeColourIsOwnedForEachCarTheFirstFrameItShows) {
  auto& stock = Button<Strada_ModificationColor>("Paint0");
  ASSERT_LE(stock.colorPrice, 0);
  ASSERT_TRUE(stock.stockPaint);
  RunFrames(1);
  EXPECT_FALSE(StoreKeys::CarOwnedColor.For(kCar, StoreKeys::ColorText(stock.pickedColor)).Has()) << "not shown yet";
  Open(handler->colorClass);
  const auto key = StoreKeys::CarOwnedColor.For(kCar, StoreKeys::ColorText(stock.pickedColor));
  // The key joins the car's object name and the colour's text with three decimals, so a change to
  // either format would lose colours players already own.
  EXPECT_EQ(key.name(), "TestCar(Clone)OwnedColorRGBA(1.000, 1.000, 1.000, 1.000)") << "the test car's own white";
  EXPECT_TRUE(key.Has());
  EXPECT_EQ(PriceText(stock), "UNLOCKED");
  Strada_PlayerCars::Build other = TestBuild();
  other.paint = {0.2f, 0.6f, 0.3f, 1.0f};
  // Spawned without the fixture's helper, which names its cars "TestCar"; this car needs its own
  // name to get its own keys.
  engine::VehicleController& second = *engine::VehicleController::SpawnVehicle(
      PlayerCarModel::MakeTemplate("OtherCar", other), {10.0f, 0.6f, 20.0f}, engine::kIdentity, false, true, true);
  RunFrames(2);
  EXPECT_EQ(Strada_ModApplier::Active(), &ModsOf(second));
  EXPECT_EQ(stock.pickedColor, other.paint) << "the stock swatch follows the car on the stand";
  EXPECT_EQ(stock.gameObject().GetComponent<engine::Image>()->color, other.paint);
  EXPECT_EQ(ShellColor(ModsOf(second)), other.paint) << "a car never painted wears its own paint";
  EXPECT_TRUE(StoreKeys::CarOwnedColor.For("OtherCar(Clone)", StoreKeys::ColorText(stock.pickedColor)).Has());
  // Paint1 is on the open card too, but is not free, so showing it must not grant it.
  EXPECT_FALSE(StoreKeys::CarOwnedColor.For("OtherCar(Clone)", StoreKeys::ColorText(Button<Strada_ModificationColor>("Paint1").pickedColor)).Has());
}

TEST_F(ModPanelTest, AColourIsPaidOnceThenChosenFreely) {
  StoreKeys::Currency.Set(3000);
  Open(handler->colorClass);
  auto& blue = Button<Strada_ModificationColor>("Paint9");
  EXPECT_EQ(PriceText(blue), std::to_string(blue.colorPrice));
  Click(blue);
  RunFrames(1);
  EXPECT_EQ(Coins(), 3000 - blue.colorPrice);
  EXPECT_EQ(ShellColor(Mods()), blue.pickedColor);
  EXPECT_EQ(StoreKeys::CarBodyColor.For(kCar).Get({}), blue.pickedColor);
  EXPECT_EQ(PriceText(blue), "UNLOCKED");
  // Going to the stock paint first makes the next click on blue a real change of colour, back to
  // one already paid for.
  Click(Button<Strada_ModificationColor>("Paint0"));
  Click(blue);
  RunFrames(1);
  EXPECT_EQ(Coins(), 3000 - blue.colorPrice) << "a colour owned is free to choose again";
  EXPECT_EQ(ShellColor(Mods()), blue.pickedColor);
}

// A colour the player cannot afford goes on the car at once and comes off again within 0.4 real
// seconds. Paint, saved colour, balance and ownership must all end as they began.
TEST_F(ModPanelTest, AColourShortOfCoinsIsShownForAMomentAndTakenBack) {
  StoreKeys::Currency.Set(100);
  Open(handler->colorClass);
  const engine::Color before = ShellColor(Mods());
  auto& pink = Button<Strada_ModificationColor>("Paint11");
  Click(pink);
  RunFrames(1);
  EXPECT_EQ(ShellColor(Mods()), pink.pickedColor) << "previewed";
  EXPECT_TRUE(pink.busy);
  RunRealSeconds(0.4f);
  EXPECT_EQ(ShellColor(Mods()), before);
  EXPECT_EQ(StoreKeys::CarBodyColor.For(kCar).Get({}), before);
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(StoreKeys::CarOwnedColor.For(kCar, StoreKeys::ColorText(pink.pickedColor)).Has());
}

// Hiding the card in mid-preview must undo the colour at once: just one frame runs after the
// close, with no wait for the preview's normal end.
TEST_F(ModPanelTest, APreviewCutShortByClosingThePanelStillTakesTheColourBack) {
  StoreKeys::Currency.Set(0);
  const engine::Color before = ShellColor(Mods());
  Open(handler->colorClass);
  Click(Button<Strada_ModificationColor>("Paint11"));
  RunFrames(1);
  handler->ChooseClass(handler->colorClass.get());  // the tab again hides the card
  RunFrames(1);
  EXPECT_FALSE(handler->colorClass->activeSelf());
  EXPECT_EQ(ShellColor(Mods()), before);
  EXPECT_EQ(StoreKeys::CarBodyColor.For(kCar).Get({}), before);
}

// --- wheels -------------------------------------------------------------------------

TEST_F(ModPanelTest, AWheelIsBoughtFittedAndAllFiveReportTheAchievement) {
  // Covers the five cheapest-to-reach slots, 1 to 5, with coins for them all; wheel 0 is the one
  // already unlocked.
  StoreKeys::Currency.Set(100000);
  Open(handler->wheelClass);
  EXPECT_EQ(PriceText(Button<Strada_ModificationWheel>("Wheel0")), "UNLOCKED");
  for (int i = 1; i <= 5; ++i) {
    auto& wheel = Button<Strada_ModificationWheel>("Wheel" + std::to_string(i));
    const int before = Coins();
    const int price = Strada_Wheels::Instance()->wheels[static_cast<size_t>(i)].price;
    EXPECT_EQ(PriceText(wheel), std::to_string(price));
    Click(wheel);
    RunFrames(1);
    EXPECT_EQ(Coins(), before - price);
    EXPECT_EQ(Mods().wheelIndex, i);
    EXPECT_EQ(StoreKeys::CarSelectedWheel.For(kCar).Get(), i);
    // Wheels are instantiated from a template, which adds "(Clone)" to the name, so this shows the
    // model on the car was really swapped and not just the index.
    EXPECT_EQ(car->wheel(0)->model->name(), Strada_Wheels::Instance()->wheels[static_cast<size_t>(i)].name + "(Clone)");
    // The list of reports keeps growing through the loop, so comparing with i == 5 also fails if
    // the achievement comes too early.
    const bool reported = std::count(achievements.begin(), achievements.end(), "achievement_got_some_wheels") > 0;
    EXPECT_EQ(reported, i == 5) << "after wheel " << i;
  }
  const int owned = Coins();
  // Wheel 2 is already owned, so it is fitted again without payment.
  Click(Button<Strada_ModificationWheel>("Wheel2"));
  RunFrames(1);
  EXPECT_EQ(Coins(), owned);
  EXPECT_EQ(Mods().wheelIndex, 2);
}

// Works like the paint preview: index 7 is fitted for a moment, then wheel 0 returns, with the 10
// coins untouched and no ownership saved.
TEST_F(ModPanelTest, AWheelShortOfCoinsIsFittedForAMomentAndTakenOff) {
  StoreKeys::Currency.Set(10);
  Open(handler->wheelClass);
  Click(Button<Strada_ModificationWheel>("Wheel7"));
  RunFrames(1);
  EXPECT_EQ(Mods().wheelIndex, 7);
  RunRealSeconds(0.4f);
  EXPECT_EQ(Mods().wheelIndex, 0);
  EXPECT_EQ(Coins(), 10);
  EXPECT_FALSE(StoreKeys::CarOwnedWheel.For(kCar, "7").Has());
}

// --- the panel ----------------------------------------------------------------------

TEST_F(ModPanelTest, TabsToggleTheirCardHideTheOthersAndLightUp) {
  // Tabs are clicked in the order wheels, paint, paint: the second click must swap the cards and
  // move the highlight, and the third must close the card it opened.
  auto* paintTab = handler->bodyPaintButton.get();
  const engine::Color original = paintTab->gameObject().GetComponent<engine::Image>()->color;
  // The panel remembers the unlit colour at the start, so that it can restore a tab when another
  // is chosen.
  EXPECT_EQ(handler->orgButtonColor, original);
  Click(*handler->rimButton);
  EXPECT_TRUE(handler->wheelClass->activeSelf());
  Click(*paintTab);
  EXPECT_TRUE(handler->colorClass->activeSelf());
  EXPECT_FALSE(handler->wheelClass->activeSelf());
  EXPECT_FALSE(handler->upgradesClass->activeSelf());
  EXPECT_EQ(paintTab->gameObject().GetComponent<engine::Image>()->color, engine::Color(0.65f, 1.0f, 0.0f, 1.0f));
  EXPECT_EQ(handler->rimButton->gameObject().GetComponent<engine::Image>()->color, original);
  Click(*paintTab);
  EXPECT_FALSE(handler->colorClass->activeSelf()) << "the same tab hides its card again";
}

}  // namespace
