/*
 * Checks how stored upgrade levels and fitted parts change a car, first as values and then as
 * driving behaviour. Most tests write the store, spawn a car and let a frame run before reading
 * the mod applier and the vehicle controller. Others change a live car through its setters and
 * call UpdateStats(), which recomputes the values, applies them and writes them back to the store.
 * The road tests drive a stock and an upgraded car under the same inputs and compare them, so
 * effects common to both cancel out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/WheelCollider.h"
#include "game/progression/StoreKeys.h"
#include "game/garage/ModCarFixture.h"
#include "support/TestNames.h"

namespace {


// --- levels become vehicle values ---------------------------------------------------

struct SpeedLevelCase {
  int level;
  float maxSpeed;
};
void PrintTo(const SpeedLevelCase& c, std::ostream* out) { *out << "level " << c.level; }

class SpeedLevelTest : public ModCarFixture, public ::testing::WithParamInterface<SpeedLevelCase> {};

TEST_P(SpeedLevelTest, EachLevelGoesAFifthOfTheWayToTheLevel5Speed) {
  // The level must be in the store before Spawn(), because the new car takes its levels from
  // there.
  StoreKeys::CarSpeedLevel.For(kCar).Set(GetParam().level);
  engine::VehicleController& car = Spawn();
  RunFrames(1);
  EXPECT_FLOAT_EQ(ModsOf(car).maxSpeed, GetParam().maxSpeed);
  EXPECT_FLOAT_EQ(car.maxspeed, GetParam().maxSpeed) << "the controller drives with the upgraded top speed";
}

// The range from 180 to 220 is split into five steps of 8, so level 3 gives 180 + 3 x 8 = 204.
INSTANTIATE_TEST_SUITE_P(Levels, SpeedLevelTest,
                         ::testing::Values(SpeedLevelCase{0, 180}, SpeedLevelCase{1, 188}, SpeedLevelCase{2, 196},
                                           SpeedLevelCase{3, 204}, SpeedLevelCase{4, 212}, SpeedLevelCase{5, 220}),
                         NameFromPrintTo());

TEST_F(ModCarFixture, HandlingAndBrakeLevelsSetTheHelpers) {
  StoreKeys::CarHandlingLevel.For(kCar).Set(5);
  StoreKeys::CarBrakeLevel.For(kCar).Set(2);
  engine::VehicleController& car = Spawn();
  RunFrames(1);
  EXPECT_FLOAT_EQ(ModsOf(car).highwaySteeringHelper, 7.0f);
  // The controller's two steering strengths are a tenth of the helper value: 7.0 becomes 0.7.
  EXPECT_FLOAT_EQ(car.steerHelperLinearVelStrength, 0.7f);
  EXPECT_FLOAT_EQ(car.steerHelperAngularVelStrength, 0.7f);
  // The braking helper runs from 2 at level 0 to 9 at level 5. Level 2 is two fifths of the way, 2
  // + 2.8 = 4.8.
  EXPECT_FLOAT_EQ(ModsOf(car).highwayBrakingHelper, 2.0f + 7.0f * 0.4f);
}

struct StoredLevelCase {
  int stored;
};
// GoogleTest allows only letters, digits and underscores in parameter names, so the sign is
// spelled out to keep it visible.
void PrintTo(const StoredLevelCase& c, std::ostream* out) { *out << "stored " << (c.stored < 0 ? "minus " : "") << std::abs(c.stored); }

class StoredLevelTest : public ModCarFixture, public ::testing::WithParamInterface<StoredLevelCase> {};

// A level out of range counts as 0 and is not clamped to the nearest valid one: 99 gives the base
// speed of 180, not 220.
TEST_P(StoredLevelTest, LevelsOutsideZeroToFiveStoredByHandAreIgnored) {
  for (const auto* key : {&StoreKeys::CarSpeedLevel, &StoreKeys::CarHandlingLevel, &StoreKeys::CarBrakeLevel}) {
    key->For(kCar).Set(GetParam().stored);
  }
  engine::VehicleController& car = Spawn();
  car.inputs.throttleInput = 1.0f;
  // Two seconds of full throttle show that a bad stored level leaves no unusable value in the
  // controller.
  RunGameSeconds(2.0f);
  const Strada_ModApplier& mods = ModsOf(car);
  EXPECT_EQ(mods.speedLevel(), 0);
  EXPECT_EQ(mods.handlingLevel(), 0);
  EXPECT_EQ(mods.brakeLevel(), 0);
  EXPECT_FLOAT_EQ(car.maxspeed, 180.0f);
  EXPECT_GT(car.speed(), 40.0f) << "the car still drives";
  Strada_ModApplier& live = ModsOf(car);
  // The live level is 0 already, so the setter has to leave it unchanged, not store or clamp the
  // bad number.
  live.SetSpeedLevel(GetParam().stored);
  EXPECT_EQ(live.speedLevel(), 0) << "the setter ignores it too";
}

INSTANTIATE_TEST_SUITE_P(OutOfRange, StoredLevelTest,
                         ::testing::Values(StoredLevelCase{6}, StoredLevelCase{99}, StoredLevelCase{-1}), NameFromPrintTo());

TEST_F(ModCarFixture, ATemplateFasterThanItsLevel5RaisesLevel5ToItself) {
  Strada_PlayerCars::Build fast = TestBuild();
  fast.maxspeed = 240.0f;
  fast.upgrades.maxSpeed = 240.0f;
  engine::VehicleController& car = Spawn(0.0f, fast);
  Strada_ModApplier& mods = ModsOf(car);
  // Set between Spawn() and the first frame, because the correction is expected during that frame.
  mods.maxUpgradeSpeed = 220.0f;  // as a template that left its level-5 speed below its own
  RunFrames(1);
  EXPECT_FLOAT_EQ(mods.maxUpgradeSpeed, 240.0f);
  // With base and level-5 speed both at 240 there is nothing left to divide, so each level gives
  // 240. Without the correction, higher levels would make the car slower.
  for (int level = 0; level <= 5; ++level) {
    mods.SetSpeedLevel(level);
    mods.UpdateStats();
    EXPECT_FLOAT_EQ(mods.maxSpeed, 240.0f) << "level " << level;
  }
}

TEST_F(ModCarFixture, ExtrasCycleThroughEachPartAndNone) {
  engine::VehicleController& car = Spawn();
  Strada_ModApplier& mods = ModsOf(car);
  ASSERT_EQ(mods.extras.size(), 3u);
  EXPECT_EQ(mods.extraID, 0) << "nothing stored shows the first part";
  // Reads the visible part from the objects themselves, so a wrong extraID cannot hide a mistake.
  // It returns the index of the one active part, or -1 when none is active.
  const auto shown = [&mods] {
    int id = -1;
    for (size_t i = 0; i < mods.extras.size(); ++i) {
      if (mods.extras[i]->activeSelf()) id = id == -1 ? static_cast<int>(i) : -2;  // -2: more than one
    }
    return id;
  };
  EXPECT_EQ(shown(), 0);
  // Browsing starts at part 0. After the last part comes -1, which shows none, and then the cycle
  // begins again at 0.
  for (int expected : {1, 2, -1, 0, 1}) {
    mods.BrowseExtras();
    EXPECT_EQ(mods.extraID, expected);
    EXPECT_EQ(shown(), expected);
  }
  // The last browse step left part 1 showing, and this call has to write that choice to the store.
  mods.UpdateStats();
  EXPECT_EQ(StoreKeys::CarExtraID.For(kCar).Get(), 1);
}

struct AchievementCase {
  int speed, handling, brake;
  bool reported;
};
void PrintTo(const AchievementCase& c, std::ostream* out) {
  *out << "speed " << c.speed << " handling " << c.handling << " brake " << c.brake;
}

class FullyUpgradedTest : public ModCarFixture, public ::testing::WithParamInterface<AchievementCase> {};

// Brakes play no part in the condition: 5, 5, 0 reports the achievement, while 5, 4, 5 does not.
TEST_P(FullyUpgradedTest, SpeedAndHandlingAtFiveReportTheAchievementWhateverTheBrakes) {
  StoreKeys::CarSpeedLevel.For(kCar).Set(GetParam().speed);
  StoreKeys::CarHandlingLevel.For(kCar).Set(GetParam().handling);
  StoreKeys::CarBrakeLevel.For(kCar).Set(GetParam().brake);
  Spawn();
  RunFrames(1);
  // Counts the id in the list of reports, so repeated reports of the same achievement pass as
  // well.
  const bool reported = std::count(achievements.begin(), achievements.end(), "achievement_fully_upgraded") > 0;
  EXPECT_EQ(reported, GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(Levels, FullyUpgradedTest,
                         ::testing::Values(AchievementCase{5, 5, 0, true}, AchievementCase{5, 4, 5, false},
                                           AchievementCase{4, 5, 5, false}),
                         NameFromPrintTo());

TEST_F(ModCarFixture, EveryStatsUpdateStoresTheCarsModifications) {
  engine::VehicleController& car = Spawn();
  Strada_ModApplier& mods = ModsOf(car);
  mods.SetBrakeLevel(3);
  mods.isTurboPurchased = true;
  mods.bodyColor = {0.1f, 0.3f, 0.9f, 1.0f};
  // The fields set above reach the store and the car through this one call. Flags left alone, such
  // as NOS, are stored as false.
  mods.UpdateStats();
  EXPECT_EQ(StoreKeys::CarBrakeLevel.For(kCar).Get(), 3);
  EXPECT_TRUE(StoreKeys::CarTurbo.For(kCar).Get());
  EXPECT_FALSE(StoreKeys::CarNOS.For(kCar).Get());
  EXPECT_EQ(StoreKeys::CarBodyColor.For(kCar).Get({}), engine::Vec4(0.1f, 0.3f, 0.9f, 1.0f));
  EXPECT_TRUE(car.useTurbo);
  EXPECT_FALSE(StoreKeys::CarSelectedWheel.For(kCar).Has()) << "no wheel chosen: the car keeps its own";
  EXPECT_EQ(mods.bodyRenderer->drawnMaterial()->color(), mods.bodyColor) << "the shell is painted";
}

// An unknown index means no selection, and the bad number is not erased or replaced.
TEST_F(ModCarFixture, AStoredWheelIndexOutsideTheCatalogueKeepsTheCarsOwnWheels) {
  StoreKeys::CarSelectedWheel.For(kCar).Set(42);
  engine::VehicleController& car = Spawn();
  RunFrames(1);
  EXPECT_FALSE(ModsOf(car).selectedWheel);
  EXPECT_EQ(car.wheel(0)->model->name(), "WheelFLModel");
  EXPECT_EQ(StoreKeys::CarSelectedWheel.For(kCar).Get(), 42) << "the stored value is left as it was";
}

TEST_F(ModCarFixture, AStoredWheelIsFittedWithColliderOfItsRadius) {
  StoreKeys::CarSelectedWheel.For(kCar).Set(6);  // the off-road wheel, 0.4 m
  engine::VehicleController& car = Spawn();
  RunFrames(2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(car.wheel(i)->model->name(), "OFF-ROAD(Clone)");
    // The collider radius has to follow the fitted model, or the wheel would float above the road
    // or sink into it. The tolerance allows for a radius measured from the model.
    EXPECT_NEAR(car.wheel(i)->radius, 0.4f, 0.03f);
  }
  std::vector<engine::GameObject*> models;
  for (engine::Transform* child : car.wheel(0)->transform().children()) models.push_back(&child->gameObject());
  EXPECT_EQ(models.size(), 1u) << "the old model is gone";
}

// --- the upgrades on the road ---------------------------------------------------------

// Two copies of the test car side by side, one at level 0 and one upgraded, driving the same.
class UpgradedPairTest : public ModCarFixture {
 protected:
  // Both cars start from the same stored levels of kCar, so the tests upgrade the second one
  // through its setters after both exist. Writing the store first would upgrade the pair.
  void SpawnPair() {
    stock = &Spawn(-12.0f);
    upgraded = &Spawn(12.0f);
  }
  engine::VehicleController* stock = nullptr;
  engine::VehicleController* upgraded = nullptr;
};

TEST_F(UpgradedPairTest, AFullySpeedUpgradedCarIsFasterOnAStraight) {
  SpawnPair();
  ModsOf(*upgraded).SetSpeedLevel(5);
  ModsOf(*upgraded).UpdateStats();
  float stockTop = 0.0f, upgradedTop = 0.0f;
  for (engine::VehicleController* car : {stock, upgraded}) car->inputs.throttleInput = 1.0f;
  for (int frame = 0; frame < 1500; ++frame) {
    RunFrames(1);
    // The highest speed of the whole drive is kept, so a dip in the last frame does not matter.
    stockTop = std::max(stockTop, stock->speed());
    upgradedTop = std::max(upgradedTop, upgraded->speed());
  }
  EXPECT_NEAR(stockTop, 180.0f, 3.0f);
  EXPECT_GT(upgradedTop, stockTop + 30.0f);
  // The level-5 limit is 220, with 1 km/h allowed for overshoot.
  EXPECT_LE(upgradedTop, 221.0f);
}

// The direction of travel in radians, taken from the velocity and not from where the nose points.
// Straight along +z is 0, and equal x and z speeds give about 0.785. A sliding car therefore shows
// its real path.
float Heading(const engine::VehicleController& car) {
  const engine::Vec3 v = car.rigidbody()->velocity();
  return std::atan2(v.x, v.z);
}

TEST_F(UpgradedPairTest, AFullyHandlingUpgradedCarTurnsHarder) {
  SpawnPair();
  ModsOf(*upgraded).SetHandlingLevel(5);
  ModsOf(*upgraded).UpdateStats();
  RunFrames(1);
  // At 162 km/h with full lock the tyres slide; the helper keeps the path on the heading.
  for (engine::VehicleController* car : {stock, upgraded}) car->rigidbody()->SetVelocity({0.0f, 0.0f, 45.0f});
  RunFrames(5);
  for (engine::VehicleController* car : {stock, upgraded}) car->inputs.SetInput(1.0f, 0.0f, 1.0f);
  RunGameSeconds(2.0f);
  // The stock heading is scaled by 1.08, so the upgraded car must have turned at least 8 percent
  // further to pass.
  EXPECT_GT(Heading(*upgraded), Heading(*stock) * 1.08f) << "stock " << Heading(*stock) << " rad, upgraded "
                                                          << Heading(*upgraded) << " rad";
}

struct BrakeCase {
  const char* name;
  float kmh;
  float brake;
  bool assisted;
};
void PrintTo(const BrakeCase& c, std::ostream* out) { *out << c.name; }

class BrakeAssistTest : public UpgradedPairTest, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(BrakeAssistTest, PullsOnlyAbove20KmhAndOnlyWithTheBrakePressed) {
  SpawnPair();
  ModsOf(*upgraded).SetBrakeLevel(5);
  ModsOf(*upgraded).UpdateStats();
  // The inputs are set before the settling frames, so the brake is already in effect when the
  // speed is given.
  for (engine::VehicleController* car : {stock, upgraded}) car->inputs.SetInput(0.0f, GetParam().brake, 0.0f);
  RunFrames(10);  // settled on the road, controls polled
  // 72 km/h becomes 20 m/s. The speed is set only now because one measured frame follows, and
  // ordinary braking in it is shared by both cars and drops out of the difference.
  for (engine::VehicleController* car : {stock, upgraded}) car->rigidbody()->SetVelocity({0.0f, 0.0f, GetParam().kmh / 3.6f});
  RunFrames(1);
  const float difference = stock->rigidbody()->velocity().z - upgraded->rigidbody()->velocity().z;
  // Level 5's assist (9) against level 0's (2): the brake input x 7 / 2.5 m/s² more, for one step.
  const float expected = GetParam().assisted ? GetParam().brake * 7.0f / 2.5f * 0.02f : 0.0f;
  EXPECT_NEAR(difference, expected, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BrakeAssistTest,
                         ::testing::Values(BrakeCase{"braking at 72 kmh", 72.0f, 1.0f, true},
                                           BrakeCase{"half brake at 72 kmh", 72.0f, 0.5f, true},
                                           BrakeCase{"braking at 15 kmh", 15.0f, 1.0f, false},
                                           BrakeCase{"no brake at 72 kmh", 72.0f, 0.0f, false}),
                         NameFromPrintTo());

}  // namespace
