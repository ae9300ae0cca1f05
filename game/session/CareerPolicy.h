#pragma once
#include <array>
#include <optional>

#include "game/assets/LevelName.h"
#include "game/garage/UpgradeClass.h"

// What the career's player buys and plays between runs, by a simple rule a player could follow
// with what the menus show:
//  1. It drives the best car it owns: the last one in the garage's order, which rises in price.
//  2. Of the next stage (the selector's order) and the next car (the garage's), those its locks
//     let it buy (the level; a car's diamonds too), it saves for the cheaper and buys it once its
//     coins reach the price; then the other, if the coins still reach.
//  3. While neither the next stage nor the next car is open to it, it upgrades the car it
//     drives, cheapest upgrade first (speed, handling and brakes; NOS and turbo once those three
//     are at the top), while its coins reach.
//  4. It plays every stage it owns once, newest first, and after that the one that has paid the
//     most coins per second of driving so far.
// It reads the store and the catalogues as they are when asked.
class CareerPolicy {
 public:
  // Before a run: what to buy this time. A purchase named here is affordable now, after those
  // named before it.
  struct Visit {
    std::optional<int> car;           // catalogue index
    std::optional<LevelName> stage;
    bool upgrades = false;            // rule 3 applies: nothing to save for
    int upgradeCoins = 0;             // what the upgrades may spend
  };
  static constexpr int kUpgradeCount = 5;
  using UpgradePrices = std::array<std::optional<int>, kUpgradeCount>;  // by UpgradeClass; none at its top

  Visit PlanVisit() const;
  int CarToDrive() const;  // after the visit's purchases
  LevelName StageToPlay() const;
  // The upgrade to buy next from the prices the garage shows, within `coins`; none when none fits.
  static std::optional<UpgradeClass> NextUpgrade(const UpgradePrices& prices, int coins);

  // What a run paid, for rule 4.
  void Played(LevelName stage, int coins, float seconds);

  // The next stage not owned and the next car not owned, in catalogue order.
  static std::optional<LevelName> NextStage();
  static std::optional<int> NextCar();
  static bool StageOpen(LevelName stage);  // the player's level allows buying it
  static bool CarOpen(int car);            // its level and diamond locks allow buying it
  static bool OwnsCar(int car);

 private:
  struct Paid {
    int runs = 0;
    double coins = 0.0;
    double seconds = 0.0;
  };
  std::array<Paid, kLevelCount> paid_{};
};
