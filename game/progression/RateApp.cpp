/*
 * Decides on each enable whether to offer the rating button, shows it after a delay, and lets
 * Update take it away when another panel covers it.
 */
#include "game/progression/RateApp.h"

#include "engine/core/GameObject.h"
#include "engine/render/Window.h"
#include "game/assets/Strada_Links.h"
#include "game/progression/StoreKeys.h"

void RateApp::OnEnable() {
  clicked = false;
  if (rateButton) rateButton->SetActive(false);
  // The XP test is strict: exactly 10000 does not qualify, 10001 does.
  if (StoreKeys::RatingDone.Get() <= 0 && StoreKeys::Xp.Get() > kXpBeforeAsking) StartRoutine(ShowButtonLater());
}

engine::Routine RateApp::ShowButtonLater() {
  co_await engine::WaitSeconds{1.0f};
  if (rateButton) rateButton->SetActive(true);
}

bool RateApp::Overlapped() const {
  for (const engine::Ref<engine::GameObject>& panel : overlaps) {
    if (panel && panel->activeInHierarchy()) return true;
  }
  return false;
}

void RateApp::Update() {
  // Closing the panel does not bring the button back; only another OnEnable can.
  if (rateButton && rateButton->activeSelf() && Overlapped()) rateButton->SetActive(false);
}

void RateApp::RatePls() {
  if (clicked) return;
  clicked = true;
  StoreKeys::RatingDone.Set(1);
  const std::string url = Strada_Links::Load().storePageUrl;
  if (engine::Window* window = engine::Window::Current(); window && !url.empty()) window->OpenUrl(url);
}
