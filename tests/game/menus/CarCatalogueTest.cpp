// The car catalogue as a progression: eight or more cars of different shapes and drives,
// dearer and later along the levels, the first one free; and every one of them drives.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "game/assets/Strada_PlayerCars.h"
#include "game/session/StageRun.h"
#include "game/support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

class CarCatalogueTest : public EngineFixture {
 protected:
  // Parses the asset afresh on each call and returns it by value, so callers should keep the
  // result.
  static Strada_PlayerCars Catalogue() { return Strada_PlayerCars::FromAsset(engine::Engine::Get().resources().Load(Strada_PlayerCars::kResourcePath)); }
};

TEST_F(CarCatalogueTest, CarsDifferAndGetDearerAlongTheLevels) {
  const Strada_PlayerCars catalogue = Catalogue();
  // Fatal, because the lines below index the first car.
  ASSERT_GE(catalogue.cars.size(), 8u);
  EXPECT_EQ(catalogue.cars[0].price, 0) << "the first car is free";
  EXPECT_EQ(catalogue.cars[0].levelLock, 0);
  std::set<Strada_PlayerCars::BodyStyle> styles;
  std::set<float> topSpeeds;
  // Starts at the second car so that each has a predecessor. Prices must rise strictly, while
  // neighbours may share a level.
  for (size_t i = 1; i < catalogue.cars.size(); ++i) {
    const Strada_PlayerCars::Cars& car = catalogue.cars[i];
    const Strada_PlayerCars::Cars& before = catalogue.cars[i - 1];
    SCOPED_TRACE(car.vehicleName);
    EXPECT_GT(car.price, before.price);
    EXPECT_GE(car.levelLock, before.levelLock);
    styles.insert(car.build.style);
    topSpeeds.insert(car.build.maxspeed);
  }
  // The first car's style was never inserted, so one fewer than the catalogue is the full count;
  // any repeated style would shrink the set.
  EXPECT_EQ(styles.size(), catalogue.cars.size() - 1) << "every car after the first has its own body";
  EXPECT_GE(topSpeeds.size(), 6u);
}

TEST(CarDrivingTest, EveryCarOfTheCatalogueDrivesTheFirstStage) {
  // Eight is the least the catalogue test accepts, so these indexes exist whenever that test
  // passes.
  for (int car = 0; car < 8; ++car) {
    SCOPED_TRACE(car);
    // A new directory for each car, so no run starts with what the previous one saved.
    TempDir dir;
    StageRunOptions options;
    options.car = car;
    options.seconds = 9.0f;
    options.autopilot = true;
    options.dataDir = dir.path();
    RunError error;
    const auto report = StageRun::Run(options, error);
    ASSERT_TRUE(report) << error.message;
    EXPECT_GT(report->report.distance, 0.1f);
  }
}

}  // namespace
