/*
 * Sells and fits one wheel of the catalogue. A wheel counts as owned when the catalogue unlocks it
 * for all cars or the active car has a key for it. Update refreshes that state and the price tag,
 * and OnClick then fits, buys or previews the wheel through the handler. Without a catalogue entry
 * for the index, both leave everything as it is.
 */
#include "game/garage/Strada_ModificationWheel.h"

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/assets/Strada_Wheels.h"
#include "game/garage/Strada_ModApplier.h"
#include "game/garage/Strada_ModHandler.h"
#include "game/progression/StoreKeys.h"
#include "game/services/GPIds.h"
#include "game/services/GPManager.h"

namespace {

const Strada_Wheels::Wheels* EntryAt(int index) {
  const Strada_Wheels* catalogue = Strada_Wheels::Instance();
  return catalogue ? catalogue->At(index) : nullptr;
}

}  // namespace

int Strada_ModificationWheel::Price() const {
  const Strada_Wheels::Wheels* entry = EntryAt(wheelIndex);
  // Without an entry this is 0, the same as a free wheel, so Update and OnClick check for the
  // entry first.
  return entry ? entry->price : 0;
}

bool Strada_ModificationWheel::CatalogueUnlocked() const {
  const Strada_Wheels::Wheels* entry = EntryAt(wheelIndex);
  return entry && entry->unlocked;
}

void Strada_ModificationWheel::Start() {
  ModificationButton::Start();
  // A first answer from the catalogue alone; Update adds the car's own purchases.
  unlocked = CatalogueUnlocked();
}

// <car on the stand> + "OwnedWheel" + the wheel index.
const std::string* Strada_ModificationWheel::CarKey() {
  return OwnedKey([this](const std::string& car) { return std::string(StoreKeys::CarOwnedWheel.For(car, std::to_string(wheelIndex)).name()); });
}

void Strada_ModificationWheel::Update() {
  const std::string* key = CarKey();
  // Without the entry check, a missing wheel would read as price 0 and be recorded as owned.
  if (!key || !EntryAt(wheelIndex)) return;
  const int price = Price();
  // Records a free wheel as owned by this car, so that the key test below finds it.
  if (price <= 0 && !unlocked) {
    engine::Prefs::SetInt(*key, 1);
    unlocked = true;
  }
  // Evaluated anew each frame, so a wheel bought for one car shows as locked again on a car
  // without it.
  unlocked = engine::Prefs::HasKey(*key) || CatalogueUnlocked();
  ShowPriceTag(unlocked, "UNLOCKED", price);
}

void Strada_ModificationWheel::OnClick() {
  Strada_ModHandler* handler = Handler();
  const std::string* key = CarKey();
  if (!handler || !key || !EntryAt(wheelIndex)) return;
  if (unlocked) {
    handler->ChangeWheels(wheelIndex);
    return;
  }
  const int price = Price();
  if (StoreKeys::Currency.Get() >= price) {
    handler->BuyProperty(price, *key);
    // Can run at once, but only after BuyProperty, because it reads the keys from the store and
    // not the buttons' flags.
    CheckWheelAchievement();
    handler->ChangeWheels(wheelIndex);
    return;
  }
  BumpMoney();
  // Remembered before the preview changes the car's wheel index, so the second callback can put
  // the old wheel back.
  const int previous = handler->getWheelIndex();
  const int picked = wheelIndex;
  // The handler is fetched again inside the callbacks, since it may be gone by the time they run.
  StartPreview([this, picked] { if (Strada_ModHandler* h = Handler()) h->ChangeWheels(picked); },
               [this, previous] { if (Strada_ModHandler* h = Handler()) h->ChangeWheels(previous); });
}

void Strada_ModificationWheel::CheckWheelAchievement() const {
  const Strada_ModApplier* car = Strada_ModApplier::Active();
  if (!car) return;
  // Needs wheels 1 to 5 bought for this one car; index 0 isn't counted, and the first one missing
  // ends the check.
  for (int i = 1; i <= 5; ++i) {
    if (StoreKeys::CarOwnedWheel.For(car->gameObject().name(), std::to_string(i)).Get() <= 0) return;
  }
  if (GPManager::Instance) GPManager::Instance->ReportAchievementProgress(GPIds::achievement_got_some_wheels, 100.0);
}
