// The modification page as a player reaches it: from the car stand's MODIFY button, paint,
// wheels, an extra part, upgrades and NOS bought with the store's coins, shown on the stand at
// once, kept for that car across a restart and worn by it in the run.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/assets/Strada_PlayerCars.h"
#include "game/assets/Strada_Wheels.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/garage/Strada_ModApplier.h"
#include "game/garage/Strada_ModHandler.h"
#include "game/garage/Strada_ModificationColor.h"
#include "game/progression/StoreKeys.h"
#include "game/support/MenuSession.h"

namespace {

// Follows each purchase through three places: the coins in the store, the car on the stand, and
// the car in the run. The helpers read the live components rather than saved values, and PaintOf,
// WheelOf and ModsOf take the car as an argument, so the same check serves the stand car and the
// run's car. They follow pointers without checking them, so the car and its parts must exist
// before a helper is called.
class ModificationPageTest : public MenuSessionTest {
 protected:
  // Looks the car up by the menu's current index on each call, so after Next or a relaunch it
  // gives the car then on the stand. Don't keep the reference across either.
  static engine::GameObject& StandCar() { return *menu().createdCars[static_cast<size_t>(menu().carIndex)]; }
  static engine::Color PaintOf(const engine::GameObject& car) {
    return car.FindChild("Paint")->GetComponent<engine::MeshRenderer>()->drawnMaterial()->color();
  }
  static std::string WheelOf(const engine::GameObject& car) {
    // Reads the model on wheel 0 only.
    return car.GetComponent<engine::VehicleController>()->wheel(0)->model->name();
  }
  static Strada_ModApplier& ModsOf(const engine::GameObject& car) { return *car.GetComponent<Strada_ModApplier>(); }
  static engine::Color CataloguePaint(int car) { return Strada_PlayerCars::Instance()->cars[static_cast<size_t>(car)].build.paint; }
  // A fitted wheel is an instance of the catalogue model, so its name is the catalogue name with
  // "(Clone)" at the end.
  static std::string WheelModel(int wheel) { return Strada_Wheels::Instance()->wheels[static_cast<size_t>(wheel)].name + "(Clone)"; }
  static int Coins() { return StoreKeys::Currency.Get(); }
};

TEST_F(ModificationPageTest, EveryCarWearsItsCataloguePaintUntilPainted) {
  OpenGarage();
  for (int car = 0; car < 3; ++car) {
    // Shows that the garage starts at car 0 and that one Next moves on by exactly one, so the
    // catalogue index matches the car on the stand.
    ASSERT_EQ(menu().carIndex, car);
    EXPECT_EQ(PaintOf(StandCar()), CataloguePaint(car)) << "car " << car << " is not the tuning asset's red";
    Click("CarSelection", "Next");
  }
  // If the catalogue gave these two cars the same paint, the loop could pass with one colour worn
  // by both.
  EXPECT_NE(CataloguePaint(0), CataloguePaint(1));
}

TEST_F(ModificationPageTest, BoughtInTheGarageShownAtOnceKeptForTheCarAndWornInTheRun) {
  OpenGarage();
  // Set after the garage is open, so nothing the opening does to the balance enters the sums
  // below.
  StoreKeys::Currency.Set(40000);
  ASSERT_TRUE(Active(menu().modCarPanel)) << "the free car is owned: it can be modified";
  Click("CarSelection", "Modify");
  ASSERT_TRUE(Active(menu().modificationMenu));
  EXPECT_FALSE(Active(menu().carSelectionMenu));
  Strada_ModHandler& panel = *engine::FindObjectOfType<Strada_ModHandler>();
  EXPECT_TRUE(Active(panel.colorClass)) << "the page opens on the paint";

  const auto& paint9 = *engine::FindObject("Paint9")->GetComponent<Strada_ModificationColor>();
  // A copy, because the colour is still needed after the relaunch and in the run, when this swatch
  // is no longer at hand.
  const engine::Color blue = paint9.pickedColor;
  Click("Modifications", "Paint9");
  // The price comes from the swatch itself, so a new price in the catalogue doesn't break the
  // test.
  EXPECT_EQ(Coins(), 40000 - paint9.colorPrice);
  EXPECT_EQ(PaintOf(StandCar()), blue) << "the stand car shows it at once";

  Click("Modifications", "WHEELSTab");
  EXPECT_TRUE(Active(panel.wheelClass));
  const int wheelPrice = Strada_Wheels::Instance()->wheels[3].price;
  // The balance is read again before this purchase, so the check below covers the wheel alone,
  // whatever the paint cost.
  const int beforeWheel = Coins();
  Click("Modifications", "Wheel3");
  EXPECT_EQ(Coins(), beforeWheel - wheelPrice);
  EXPECT_EQ(WheelOf(StandCar()), WheelModel(3));

  Click("Modifications", "PARTTab");
  // Opening the tab is enough to move extraID to 1; no Buy is pressed for it.
  EXPECT_EQ(ModsOf(StandCar()).extraID, 1) << "the part shown steps on from the first";
  EXPECT_TRUE(ModsOf(StandCar()).extras[1]->activeSelf());

  Click("Modifications", "UPGRADESTab");
  // Read after the part tab was used, so the next sum holds only the two upgrades.
  const int beforeUpgrades = Coins();
  Click("SPEEDRow", "Buy");
  Click("NOSRow", "Buy");
  // The two purchases cost 1000 and 5000, together the 6000 subtracted again after the restart.
  EXPECT_EQ(Coins(), beforeUpgrades - 1000 - 5000);
  EXPECT_EQ(ModsOf(StandCar()).speedLevel(), 1);
  EXPECT_TRUE(StandCar().GetComponent<engine::VehicleController>()->useNOS);
  Click("Modifications", "Done");
  EXPECT_TRUE(Active(menu().carSelectionMenu));

  // The next start: the same car as it was left.
  Launch(true);
  Open("MainMenu");
  RunFrames(3);
  // No car is picked after the relaunch: the index the menu opens with has to lead to the car that
  // was painted.
  EXPECT_EQ(PaintOf(StandCar()), blue);
  EXPECT_EQ(WheelOf(StandCar()), WheelModel(3));
  EXPECT_EQ(ModsOf(StandCar()).speedLevel(), 1);
  // The same balance as before the relaunch: putting the saved parts back on the car costs
  // nothing.
  EXPECT_EQ(Coins(), beforeUpgrades - 6000);

  // And into a run with it, through the stage selector.
  Click("CarSelection", "Onwards");
  Click("StageSelection", "Play");
  Click("Tutorial", "Go");
  RunUntilScene("MotorBay");
  // The run has a car object of its own, so what it wears below must have been applied to it
  // again, not carried over from the stand.
  engine::GameObject& runCar = *Strada_GamePlayHandler::Instance()->player;
  EXPECT_EQ(PaintOf(runCar), blue);
  EXPECT_EQ(WheelOf(runCar), WheelModel(3));
  EXPECT_TRUE(runCar.GetComponent<engine::VehicleController>()->useNOS);
  EXPECT_EQ(ModsOf(runCar).speedLevel(), 1);
  // speedLevel() alone would only show that the level was kept. A maxSpeed above defMaxSpeed shows
  // that the level also changes how the car drives.
  EXPECT_GT(ModsOf(runCar).maxSpeed, ModsOf(runCar).defMaxSpeed) << "the speed upgrade drives the run";
}

TEST_F(ModificationPageTest, ACarNotOwnedCannotBeModifiedAndEscapeLeavesThePage) {
  OpenGarage();
  Click("CarSelection", "Next");  // a car still to buy
  EXPECT_FALSE(Active(menu().modCarPanel));
  // Back to the owned car, since the Modify button is offered only there.
  Click("CarSelection", "Previous");
  Click("CarSelection", "Modify");
  ASSERT_TRUE(Active(menu().modificationMenu));
  Key(engine::Key::Escape);
  EXPECT_TRUE(Active(menu().carSelectionMenu));
}

TEST_F(ModificationPageTest, KeysWalkThePanelWithAVisibleFocusAndBuyWithEnter) {
  OpenGarage();
  StoreKeys::Currency.Set(5000);
  Click("CarSelection", "Modify");
  engine::UiSystem& ui = *engine::UiSystem::Current();
  // Compares addresses: the focus must be on this very button, not on one with the same name.
  EXPECT_EQ(ui.selected(), &ButtonUnder("Modifications", "PAINTTab")) << "the paint tab has the focus";
  Key(engine::Key::DownArrow);  // into the swatches
  engine::Selectable* swatch = ui.selected();
  ASSERT_NE(swatch, nullptr);
  // The swatch is known by its component, not its name, so the test doesn't depend on which swatch
  // the down key reaches.
  ASSERT_NE(swatch->gameObject().GetComponent<Strada_ModificationColor>(), nullptr);
  // Kept from the first swatch, so that the same ring can be looked at again after the focus has
  // moved on.
  const auto* ring = swatch->gameObject().FindChild("FocusRing")->GetComponent<engine::Outline>();
  EXPECT_GT(ring->drawColor().a, 0.5f) << "the focused swatch is ringed";
  Key(engine::Key::RightArrow);
  Key(engine::Key::RightArrow);
  // Two steps right from the first swatch. Colour and price are read from whichever swatch has the
  // focus, so the order of the palette is free to change.
  auto* chosen = ui.selected()->gameObject().GetComponent<Strada_ModificationColor>();
  ASSERT_NE(chosen, nullptr);
  EXPECT_LT(ring->drawColor().a, 0.1f) << "the ring left with the focus";
  Key(engine::Key::Return);
  EXPECT_EQ(PaintOf(StandCar()), chosen->pickedColor);
  EXPECT_EQ(Coins(), 5000 - chosen->colorPrice);
}

}  // namespace
