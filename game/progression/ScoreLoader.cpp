/*
 * Drives the score sync screen: StartSync hands the work to GPManager, Update copies its phase and
 * text to the labels, and the end event or Exit leads to the main menu.
 */
#include "game/progression/ScoreLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/services/GPManager.h"

namespace {
constexpr const char* kMainMenu = "MainMenu";
}

void ScoreLoader::SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  // Written only on a change, so Update can call this each frame without touching an unchanged
  // label.
  if (label && label->text != text) label->text = text;
}

void ScoreLoader::OnEnable() { endedId_ = GPManager::OnScoreSyncEnded.Subscribe([this] { DidEnd(); }); }

// The handler captures this object, so it must not stay subscribed once the screen is disabled.
void ScoreLoader::OnDisable() { GPManager::OnScoreSyncEnded.Unsubscribe(endedId_); }

void ScoreLoader::Start() {
  SetText(syncData, " ");
  if (backButton) backButton->SetActive(true);
  if (GPManager::Instance) {
    SetText(syncPhase, "Ready to connect.");
  } else {
    SetText(syncPhase, "Error");
    // StartSync and Update return early from here on.
    isDisabled = true;
  }
}

void ScoreLoader::StartSync() {
  GPManager* services = GPManager::Instance;
  if (isDisabled || !services) return;
  if (services->IsUserAuthenticated()) {
    isSyncBusy = true;
    services->StartScoreLoader();
    return;
  }
  SetText(syncData, "GAME CENTER OFFLINE");
  // The busy flag stays as it was, so if no sync was running Update does not overwrite the notice
  // before it is cleared.
  Invoke("ClearOffline", [this] { SetText(syncData, " "); }, kOfflineNoticeSeconds);
}

void ScoreLoader::Update() {
  if (!isSyncBusy || isDisabled || !GPManager::Instance) return;
  SetText(syncPhase, GPManager::Instance->getCurrentSyncPhase());
  SetText(syncData, GPManager::Instance->getCurrentSyncText());
}

void ScoreLoader::DidEnd() {
  SetText(syncPhase, "Done.");
  SetText(syncData, "");
  if (backButton) backButton->SetActive(false);
  engine::Engine::Get().scenes().LoadScene(kMainMenu);
}

void ScoreLoader::Exit() {
  if (GPManager::Instance) GPManager::Instance->StopScoreLoader();
  engine::Engine::Get().scenes().LoadScene(kMainMenu);
}
