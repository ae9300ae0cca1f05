/*
 * Gives garage buttons a price tag, a short preview and a store key for the active car. A preview
 * applies a change at once and keeps its undo in pendingRestore_; FinishPreview runs that undo
 * once, whether the time runs out or the button is disabled first.
 */
#include "game/garage/ModificationButton.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/MoneyBump.h"
#include "game/garage/Strada_ModApplier.h"
#include "game/garage/Strada_ModHandler.h"

namespace {
constexpr float kPreviewSeconds = 0.3f;
}

void ModificationButton::Start() { FindPriceTag(); }

void ModificationButton::FindPriceTag() {
  if (!priceLabel) priceLabel = gameObject().GetComponentInChildren<engine::Text>(true);
  engine::Text* label = priceLabel.get();
  // The image is searched for upward from the label, so the label has to be found first.
  if (!priceImage && label) priceImage = label->gameObject().GetComponentInParent<engine::Image>();
}

void ModificationButton::ShowPriceTag(bool owned, std::string_view ownedText, int price) {
  if (engine::Image* image = priceImage.get()) image->SetEnabled(!owned);
  engine::Text* label = priceLabel.get();
  if (!label) return;
  // Compared as numbers first, so an unchanged tag builds no text.
  if (owned == shownOwned_ && (owned || price == shownPrice_) && !label->text.empty()) return;
  shownOwned_ = owned;
  shownPrice_ = price;
  label->text = owned ? std::string(ownedText) : std::to_string(price);
}

void ModificationButton::BumpMoney() {
  if (MoneyBump* bump = engine::FindObjectOfType<MoneyBump>()) bump->Animate();
}

void ModificationButton::StartPreview(std::function<void()> apply, std::function<void()> restore) {
  // A second preview would overwrite the pending undo, and the first change would then stay
  // applied.
  if (busy) return;
  busy = true;
  // Stored before apply runs, so OnDisable finds the undo even if applying disables the button.
  pendingRestore_ = std::move(restore);
  apply();
  StartRoutine(Preview());
}

engine::Routine ModificationButton::Preview() {
  co_await engine::WaitRealSeconds{kPreviewSeconds};
  FinishPreview();
}

// Without a preview under way the undo is empty and this changes nothing.
void ModificationButton::OnDisable() { FinishPreview(); }

void ModificationButton::FinishPreview() {
  // Taken out first: restoring may disable this button again. (Through the base: the holder
  // itself is callable, and wrapping it would start it afresh, empty.)
  std::function<void()> restore = std::move(static_cast<std::function<void()>&>(pendingRestore_));
  // A moved-from std::function may still hold something, so it is emptied explicitly to keep the
  // undo from running twice.
  pendingRestore_ = nullptr;
  busy = false;
  if (restore) restore();
}

Strada_ModHandler* ModificationButton::Handler() { return engine::FindCached(handler_); }

// Returns null without an active car. The key is rebuilt only when the car object changes, so
// makeKey should depend on nothing but the car's name. The pointer leads to a member whose text
// changes with the next car.
const std::string* ModificationButton::OwnedKey(const std::function<std::string(const std::string& car)>& makeKey) {
  const Strada_ModApplier* car = Strada_ModApplier::Active();
  if (!car) return nullptr;
  if (keyCar_.get() != &car->gameObject()) {
    keyCar_ = &car->gameObject();
    key_ = makeKey(car->gameObject().name());
  }
  return &key_;
}
