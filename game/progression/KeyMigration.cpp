/*
 * Copies old keys into the current ones in a way that can be repeated: ownership is only ever
 * granted, and bests only rise.
 */
#include "game/progression/KeyMigration.h"

#include "game/progression/StoreKeys.h"

namespace {

void MigrateOwnership(const StoreKey<int>& legacy, LevelName stage) {
  if (legacy.Get() > 0) StoreKeys::StageBought.For(stage).Set(1);
}

void MigrateBest(const StoreKey<int>& legacy, LevelName stage) {
  const int old = legacy.Get();
  const StoreKey<int> best = StoreKeys::StageBest.For(stage);
  // An old best of 500 replaces 300 but leaves 800 alone, so later runs cannot undo a newer
  // record.
  if (old > 0 && best.Get() < old) best.Set(old);
}

}  // namespace

void KeyMigration::Run() {
  MigrateOwnership(StoreKeys::LegacyMotorBayBought, LevelName::MotorBay);
  MigrateOwnership(StoreKeys::LegacySunnyCoastBought, LevelName::SunnyCoast);
  MigrateBest(StoreKeys::LegacyBestMotorBay, LevelName::MotorBay);
  MigrateBest(StoreKeys::LegacyBestSunnyCoast, LevelName::SunnyCoast);
  StoreKeys::LegacyMotorBayBought.Set(1);
  StoreKeys::StageBought.For(LevelName::MotorBay).Set(1);
}
