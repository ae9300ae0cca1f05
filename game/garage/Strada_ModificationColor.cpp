/*
 * Sells and applies one paint colour, with ownership kept per car in the preferences. Update
 * refreshes `unlocked` for the active car, and OnClick relies on that result: it applies an owned
 * colour, buys an affordable one, or starts a preview of one the player can't pay for. Painting
 * goes through the handler, which also has the car store its colour.
 */
#include "game/garage/Strada_ModificationColor.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/garage/Strada_ModApplier.h"
#include "game/garage/Strada_ModHandler.h"
#include "game/progression/StoreKeys.h"
#include "game/services/GPIds.h"
#include "game/services/GPManager.h"

namespace {
constexpr float kAchievementDelay = 0.2f;
}

// <car on the stand> + "OwnedColor" + the colour text.
const std::string* Strada_ModificationColor::CarKey() {
  return OwnedKey([this](const std::string& car) { return std::string(StoreKeys::CarOwnedColor.For(car, StoreKeys::ColorText(pickedColor)).name()); });
}

void Strada_ModificationColor::FollowStockPaint() {
  const Strada_ModApplier* car = Strada_ModApplier::Active();
  // Acts only on a real difference, so the swatch isn't rewritten every frame.
  if (!stockPaint || !car || !car->stockColor || *car->stockColor == pickedColor) return;
  pickedColor = *car->stockColor;
  if (auto* swatch = gameObject().GetComponent<engine::Image>()) swatch->color = pickedColor;
}

void Strada_ModificationColor::Update() {
  FollowStockPaint();  // before the key, which names the colour
  const std::string* key = CarKey();
  if (!key) return;
  // A free colour gets its key without a purchase. After a change of car, `unlocked` may still
  // hold the last car's answer; the line below then corrects it and the next update grants the
  // key.
  if (colorPrice <= 0 && !unlocked) {
    engine::Prefs::SetInt(*key, 1);
    unlocked = true;
  }
  // Read from the store each time, because ownership belongs to the car and not to this button.
  unlocked = engine::Prefs::HasKey(*key);
  ShowPriceTag(unlocked, "UNLOCKED", colorPrice);
}

void Strada_ModificationColor::OnClick() {
  Strada_ModHandler* handler = Handler();
  const std::string* key = CarKey();
  if (!handler || !key) return;
  if (unlocked) {
    handler->ChangeChassisColor(pickedColor);
    return;
  }
  if (StoreKeys::Currency.Get() >= colorPrice) {
    handler->BuyProperty(colorPrice, *key);
    handler->ChangeChassisColor(pickedColor);
    // The check reads the buttons' `unlocked` flags, and this button's flag turns true only in its
    // next Update; the delay gives it time.
    Invoke("CheckColorAchievement", [this] { CheckColorAchievement(); }, kAchievementDelay);
    return;
  }
  BumpMoney();
  // Taken before the preview starts, or it would already be the previewed colour.
  const engine::Color previous = handler->getChassisColor();
  const engine::Color picked = pickedColor;
  // Colours are captured by value, as pickedColor can follow another car meanwhile, and the
  // handler is looked up again when the callback runs.
  StartPreview([this, picked] { if (Strada_ModHandler* h = Handler()) h->ChangeChassisColor(picked); },
               [this, previous] { if (Strada_ModHandler* h = Handler()) h->ChangeChassisColor(previous); });
}

void Strada_ModificationColor::CheckColorAchievement() {
  std::vector<Strada_ModificationColor*> buttons;
  engine::FindObjectsOfType(buttons);
  for (const Strada_ModificationColor* button : buttons) {
    // One locked button is enough to withhold the achievement.
    if (!button->unlocked) return;
  }
  if (GPManager::Instance) GPManager::Instance->ReportAchievementProgress(GPIds::achievement_i_like_colors, 100.0);
}
