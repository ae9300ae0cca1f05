#include "game/core/Strada_OptionsHandler.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Objects.h"
#include "game/core/Strada_CarCamera.h"
#include "game/core/Strada_GamePlayHandler.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void Strada_OptionsHandler::OnEnable() {
  pausedId_ = Strada_GamePlayHandler::OnPaused.Subscribe([this] { ShowPaused(true); });
  resumedId_ = Strada_GamePlayHandler::OnResumed.Subscribe([this] { ShowPaused(false); });
}

void Strada_OptionsHandler::OnDisable() {
  Strada_GamePlayHandler::OnPaused.Unsubscribe(pausedId_);
  Strada_GamePlayHandler::OnResumed.Unsubscribe(resumedId_);
}

void Strada_OptionsHandler::ShowPaused(bool paused) {
  SetActive(pausedMenu, paused);
  SetActive(pausedButtons, paused);
  engine::AudioSystem::SetListenerPaused(paused);
  engine::Engine::Get().clock().SetTimeScale(paused ? 0.0f : 1.0f);
}

void Strada_OptionsHandler::ResumeGame() {
  if (Strada_GamePlayHandler* handler = Strada_GamePlayHandler::Instance()) handler->Paused();
}

void Strada_OptionsHandler::RestartGame() {
  if (Strada_GamePlayHandler* handler = Strada_GamePlayHandler::Instance()) handler->RestartGame();
}

void Strada_OptionsHandler::MainMenu() {
  if (Strada_GamePlayHandler* handler = Strada_GamePlayHandler::Instance()) handler->MainMenu();
}

void Strada_OptionsHandler::OptionsMenu(bool open) {
  SetActive(optionsMenu, open);
  SetActive(pausedButtons, !open);
}

void Strada_OptionsHandler::ChangeCamera() {
  if (auto* camera = engine::FindObjectOfType<Strada_CarCamera>()) camera->ChangeCamera();
}
