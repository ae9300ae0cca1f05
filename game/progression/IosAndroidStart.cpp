/*
 * Waits, then picks the next scene by whether the agreement key exists at all; its stored value is
 * not read.
 */
#include "game/progression/IosAndroidStart.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/progression/SceneNames.h"
#include "game/progression/StoreKeys.h"

void IosAndroidStart::Start() { StartRoutine(LoadOnwards()); }

engine::Routine IosAndroidStart::LoadOnwards() {
  co_await engine::WaitSeconds{delay};
  const bool accepted = StoreKeys::AgreementDone.Has();
  engine::Engine::Get().scenes().LoadScene(accepted ? SceneNames::kTitle : SceneNames::kAgreement);
}
