/*
 * Mirrors the store's save problem onto a panel: an event subscription held while enabled drives
 * Refresh.
 */
#include "game/app/SaveProblemNotice.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"

void SaveProblemNotice::OnEnable() {
  subscription_ = engine::PreferenceStore::OnSaveProblemChanged.Subscribe([this] { Refresh(); });
  // Catches a problem that arose before the subscription.
  Refresh();
}

void SaveProblemNotice::OnDisable() { engine::PreferenceStore::OnSaveProblemChanged.Unsubscribe(subscription_); }

std::string SaveProblemNotice::TextFor(std::string_view problem) {
  std::string text;
  // toupper is undefined for negative values other than EOF, hence the unsigned char.
  for (const char c : problem) text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void SaveProblemNotice::Refresh() {
  const engine::PreferenceStore* store = engine::PreferenceStore::Current();
  const bool failing = store && !store->saveProblem().empty();
  // On recovery the old text stays, hidden with the panel.
  if (reason && failing) reason->text = TextFor(store->saveProblem());
  if (panel) panel->SetActive(failing);
}
