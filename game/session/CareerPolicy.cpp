/*
 * Decides a garage visit's purchases and the next car and stage from the store, the catalogue and
 * the score manager. PlanVisit spends only a local copy of the coins; the caller makes the
 * purchases, and CarToDrive and StageToPlay then see them through the ownership checks. Played
 * feeds the per-stage totals that StageToPlay ranks by, held in memory for this object's lifetime,
 * so it has to be called after a run.
 */
#include "game/session/CareerPolicy.h"

#include "game/assets/Strada_PlayerCars.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"

namespace {

const Strada_PlayerCars::Cars* CarEntry(int car) {
  const Strada_PlayerCars* catalogue = Strada_PlayerCars::Instance();
  if (!catalogue || car < 0 || car >= static_cast<int>(catalogue->cars.size())) return nullptr;
  return &catalogue->cars[static_cast<size_t>(car)];
}

int CarCount() {
  const Strada_PlayerCars* catalogue = Strada_PlayerCars::Instance();
  return catalogue ? static_cast<int>(catalogue->cars.size()) : 0;
}

bool OwnsStage(LevelName stage) { return StoreKeys::StageBought.For(stage).Get() > 0; }

int StagePrice(LevelName stage) { return ScoreManager::Instance ? ScoreManager::Instance->getLevelPrice(stage) : 0; }

}  // namespace

std::optional<LevelName> CareerPolicy::NextStage() {
  for (int i = 0; i < kLevelCount; ++i) {
    if (!OwnsStage(static_cast<LevelName>(i))) return static_cast<LevelName>(i);
  }
  return std::nullopt;
}

std::optional<int> CareerPolicy::NextCar() {
  for (int i = 0; i < CarCount(); ++i) {
    if (!OwnsCar(i)) return i;
  }
  return std::nullopt;
}

bool CareerPolicy::OwnsCar(int car) {
  const Strada_PlayerCars::Cars* entry = CarEntry(car);
  // A car priced at zero or less needs no store entry; the others need a stored 1.
  return entry && (entry->price <= 0 || StoreKeys::CarOwned.For(StoreKeys::CarInstanceName(entry->vehicleName)).Get() == 1);
}

bool CareerPolicy::StageOpen(LevelName stage) { return ScoreManager::Instance && !ScoreManager::Instance->isStageLocked(stage); }

bool CareerPolicy::CarOpen(int car) {
  const Strada_PlayerCars::Cars* entry = CarEntry(car);
  const ScoreManager* scores = ScoreManager::Instance;
  if (!entry || !scores) return false;
  if (scores->getCurrentLevel() < entry->levelLock) return false;
  return entry->starLock < 1 || scores->getLevelStars(entry->starLevel) >= entry->starLock;
}

CareerPolicy::Visit CareerPolicy::PlanVisit() const {
  Visit visit;
  int coins = StoreKeys::Currency.Get();
  const std::optional<LevelName> stage = NextStage();
  const std::optional<int> car = NextCar();
  const bool stageOpen = stage && StageOpen(*stage);
  const bool carOpen = car && CarOpen(*car);
  const int stagePrice = stageOpen ? StagePrice(*stage) : 0;
  const int carPrice = carOpen ? CarEntry(*car)->price : 0;
  const auto buyStage = [&] {
    if (!stageOpen || coins < stagePrice) return false;
    visit.stage = stage;
    coins -= stagePrice;
    return true;
  };
  const auto buyCar = [&] {
    if (!carOpen || coins < carPrice) return false;
    visit.car = car;
    coins -= carPrice;
    return true;
  };
  // The cheaper open one goes first, the stage on a tie, and the dearer is tried only if that
  // purchase fits. With a stage at 600 and a car at 500, 1000 coins buy the car and leave 500, too
  // few for the stage; 1100 buy both; 450 buy neither.
  const bool stageFirst = !carOpen || (stageOpen && stagePrice <= carPrice);
  if (stageFirst ? buyStage() : buyCar()) stageFirst ? buyCar() : buyStage();
  // An open item that is merely too dear keeps this false, because the coins are being saved for
  // it.
  visit.upgrades = !stageOpen && !carOpen;
  visit.upgradeCoins = visit.upgrades ? coins : 0;
  return visit;
}

int CareerPolicy::CarToDrive() const {
  // Index 0 is the fallback and is not checked for ownership.
  for (int i = CarCount() - 1; i > 0; --i) {
    if (OwnsCar(i)) return i;
  }
  return 0;
}

LevelName CareerPolicy::StageToPlay() const {
  for (int i = kLevelCount - 1; i >= 0; --i) {
    const auto stage = static_cast<LevelName>(i);
    if (OwnsStage(stage) && paid_[static_cast<size_t>(i)].runs == 0) return stage;
  }
  LevelName best = LevelName::MotorBay;
  // Starts below zero so that an owned stage that has paid nothing can still be chosen; the strict
  // comparison keeps the earlier stage on a tie. 900 coins over 300 s rate 3.0 and beat 1000 over
  // 400 s at 2.5.
  double bestRate = -1.0;
  for (int i = 0; i < kLevelCount; ++i) {
    const auto stage = static_cast<LevelName>(i);
    const Paid& p = paid_[static_cast<size_t>(i)];
    const double rate = p.seconds > 0.0 ? p.coins / p.seconds : 0.0;
    if (OwnsStage(stage) && rate > bestRate) {
      bestRate = rate;
      best = stage;
    }
  }
  return best;
}

std::optional<UpgradeClass> CareerPolicy::NextUpgrade(const UpgradePrices& prices, int coins) {
  const auto levelsDone = [&prices] {
    for (UpgradeClass c : {UpgradeClass::Speed, UpgradeClass::Handling, UpgradeClass::Brake}) {
      if (prices[static_cast<size_t>(c)]) return false;
    }
    return true;
  }();
  std::optional<UpgradeClass> cheapest;
  for (size_t i = 0; i < prices.size(); ++i) {
    const auto upgrade = static_cast<UpgradeClass>(i);
    const bool option = upgrade == UpgradeClass::NOS || upgrade == UpgradeClass::Turbo;
    if (!prices[i] || *prices[i] > coins || (option && !levelsDone)) continue;
    // With 300 coins and prices of 250 for speed, 200 for handling and 400 for brakes, handling is
    // chosen; equal prices keep the lower index.
    if (!cheapest || *prices[i] < *prices[static_cast<size_t>(*cheapest)]) cheapest = upgrade;
  }
  return cheapest;
}

void CareerPolicy::Played(LevelName stage, int coins, float seconds) {
  Paid& p = paid_[static_cast<size_t>(stage)];
  ++p.runs;
  p.coins += coins;
  p.seconds += seconds;
}
