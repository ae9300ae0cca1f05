/*
 * Runs one advert at a time: Present stores the callback and the deadline, Update refreshes the
 * countdown, and Close hides the card and reports whether the deadline had passed.
 */
#include "game/app/AdvertCard.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "game/app/SoundManager.h"

double AdvertCard::Now() const { return engine::Engine::Get().clock().unscaledTimeAsDouble(); }

void AdvertCard::Start() {
  // Present may run before Start, and its panel must then stay up.
  if (!showing_ && panel) panel->SetActive(false);
  if (closeButton) closeButton->onClick.Subscribe([this] { Close(); });
}

void AdvertCard::Present(engine::AdvertKind kind, float seconds, std::function<void(bool)> closed) {
  // A card already up is closed unwatched: one advert at a time.
  if (showing_ && closed_) closed_(false);
  showing_ = true;
  kind_ = kind;
  endsAt_ = Now() + seconds;
  closed_ = std::move(closed);
  // No countdown value equals -1, so the Update call below fills in the texts and button state at
  // once.
  shownSeconds_ = -1;
  if (title) title->text = kind == engine::AdvertKind::Rewarded ? "REWARDED VIDEO" : "ADVERT";
  if (panel) panel->SetActive(true);
  if (SoundManager::Instance) SoundManager::Instance->HoldForAdvert(true);
  Update();
}

void AdvertCard::Close() {
  if (!showing_) return;
  if (kind_ == engine::AdvertKind::Interstitial && !TimeUp()) return;
  showing_ = false;
  if (panel) panel->SetActive(false);
  if (SoundManager::Instance) SoundManager::Instance->HoldForAdvert(false);
  // Moved out and cleared before the call, so a callback that presents another advert keeps the
  // new callback it stored.
  std::function<void(bool)> closed = std::move(closed_);
  closed_ = nullptr;
  if (closed) closed(TimeUp());
}

void AdvertCard::Update() {
  if (!showing_) return;
  // Rounded up: 2.1 s left shows 3, and 0 comes only when the time is up. The texts are rewritten
  // only when this number changes.
  const int left = static_cast<int>(std::ceil(std::max(0.0, endsAt_ - Now())));
  if (left == shownSeconds_) return;
  shownSeconds_ = left;
  const bool rewarded = kind_ == engine::AdvertKind::Rewarded;
  if (countdown) {
    countdown->text = left > 0 ? (rewarded ? "REWARD IN " : "CLOSES IN ") + std::to_string(left)
                               : (rewarded ? "REWARD EARNED" : "");
  }
  if (closeButton) closeButton->SetInteractable(rewarded || left == 0);
  if (closeLabel) closeLabel->text = rewarded && left > 0 ? "CLOSE (NO REWARD)" : "CLOSE";
}
