/*
 * Prices and sells the next step of one upgrade class for the active car. The applier comes from
 * OnEnable or is assigned by a car being enabled, and Update derives from it whether the class is
 * at its top. OnClick uses that flag, then Buy fetches the car and price afresh, has the handler
 * raise the level or set the option, and takes the money last.
 */
#include "game/garage/Strada_ModificationUpgrade.h"

#include "game/garage/Strada_ModApplier.h"
#include "game/garage/Strada_ModHandler.h"
#include "game/progression/StoreKeys.h"

bool Strada_ModificationUpgrade::IsLevel() const {
  return upgradeClass == UpgradeClass::Speed || upgradeClass == UpgradeClass::Handling ||
         upgradeClass == UpgradeClass::Brake;
}

int Strada_ModificationUpgrade::Level() const {
  const Strada_ModApplier* car = applier.get();
  if (!car) return 0;
  switch (upgradeClass) {
    case UpgradeClass::Speed:
      return car->speedLevel();
    case UpgradeClass::Handling:
      return car->handlingLevel();
    case UpgradeClass::Brake:
      return car->brakeLevel();
    case UpgradeClass::NOS:
    case UpgradeClass::Turbo:
      break;
  }
  return 0;
}

// Meant for the two options only: any class but NOS is answered with the turbo flag, so callers
// test IsLevel() first.
bool Strada_ModificationUpgrade::OptionBought() const {
  const Strada_ModApplier* car = applier.get();
  if (!car) return false;
  return upgradeClass == UpgradeClass::NOS ? car->isNOSPurchased : car->isTurboPurchased;
}

// A level class is at its top at level 5, an option as soon as it is bought.
bool Strada_ModificationUpgrade::AtTop() const {
  return IsLevel() ? Level() >= Strada_ModApplier::kMaxLevel : OptionBought();
}

void Strada_ModificationUpgrade::UpdatePrice() {
  if (IsLevel()) {
    // With the default prices, a car at level 3 pays 1000 + 250 x 3 = 1750 for level 4.
    upgradePrice = basePrice + priceIncrease * Level();
  } else if (!OptionBought()) {
    upgradePrice = basePrice;
  }
}

void Strada_ModificationUpgrade::Start() {
  ModificationButton::Start();
  UpdatePrice();
}

void Strada_ModificationUpgrade::OnEnable() {
  applier = Strada_ModApplier::Active();
  UpdatePrice();
}

void Strada_ModificationUpgrade::Update() {
  // Kept for OnClick, which reads this flag instead of asking the car again.
  fullyUpgraded = AtTop();
  ShowPriceTag(fullyUpgraded, "UPGRADED", upgradePrice);
}

void Strada_ModificationUpgrade::OnClick() {
  const int balance = StoreKeys::Currency.Get();
  if (fullyUpgraded) {
    // Re-applies an option already bought, free of charge.
    if (Strada_ModHandler* handler = Handler()) {
      if (upgradeClass == UpgradeClass::NOS) handler->UpgradeNOS();
      if (upgradeClass == UpgradeClass::Turbo) handler->UpgradeTurbo();
    }
  }
  if (balance < upgradePrice) {
    BumpMoney();
    return;
  }
  if (!fullyUpgraded) Buy(StoreKeys::Currency.Get());
  // The level may have risen, so the tag needs the following price: after buying level 3 at 1500
  // it shows 1750.
  UpdatePrice();
}

// The argument is the player's balance, from which the price is taken at the end.
void Strada_ModificationUpgrade::Buy(int balance) {
  applier = Strada_ModApplier::Active();
  Strada_ModHandler* handler = Handler();
  // The button may have been priced for another car or level, so the price is worked out again
  // before it is compared with the balance.
  UpdatePrice();
  // A class already at its top is neither upgraded nor charged.
  if (!handler || !applier || balance < upgradePrice || AtTop()) return;
  // Held so that the charge is for the step being bought, not for the dearer one after it.
  const int price = upgradePrice;
  switch (upgradeClass) {
    case UpgradeClass::Speed:
      handler->UpgradeSpeed();
      break;
    case UpgradeClass::Handling:
      handler->UpgradeHandling();
      break;
    case UpgradeClass::Brake:
      handler->UpgradeBrake();
      break;
    case UpgradeClass::NOS:
      handler->UpgradeNOS();
      break;
    case UpgradeClass::Turbo:
      handler->UpgradeTurbo();
      break;
  }
  // Written after the upgrade, from the balance passed in: 5000 less 1250 leaves 3750.
  StoreKeys::Currency.Set(balance - price);
}
