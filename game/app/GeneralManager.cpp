#include "game/app/GeneralManager.h"

#include "engine/input/Input.h"
#include "game/core/utils/SingleInstance.h"

GeneralManager* GeneralManager::Instance = nullptr;
engine::Event<PauseRequest> GeneralManager::OnPauseRequested;

void GeneralManager::Awake() { ClaimSingleInstance(Instance, *this); }

void GeneralManager::OnDestroy() { ReleaseSingleInstance(Instance, *this); }

void GeneralManager::BanneriJono(const BannerData& /*banner*/) {}

void GeneralManager::Update() {
  const bool cancel = engine::Input::GetButtonDown(engine::Button::Cancel) || engine::Input::GetKeyDown(engine::Key::Escape);
  if (cancel) OnPauseRequested.Invoke(PauseRequest::Toggle);
}

void GeneralManager::OnApplicationFocus(bool hasFocus) {
  applicationHasFocus = hasFocus;
  if (!hasFocus) OnPauseRequested.Invoke(PauseRequest::PauseOnly);
}
