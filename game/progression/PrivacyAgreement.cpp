/*
 * Acceptance is the presence of one store key: Start looks for it, AgreementDone writes it and
 * AgreementCancel removes it. Storing the answer and leaving the screen are separate calls, so
 * accepting takes both AgreementDone and LoadOnwardsDelayed.
 */
#include "game/progression/PrivacyAgreement.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "game/assets/Strada_Links.h"
#include "game/core/utils/MyDebug.h"
#include "game/progression/SceneNames.h"

void PrivacyAgreement::Start() {
  // Only presence counts; the stored value is not read.
  if (!Key().Has()) return;
  if (myCanvas) myCanvas->SetActive(false);
  engine::Engine::Get().scenes().LoadScene(SceneNames::kTitle);
}

void PrivacyAgreement::AgreementDone() { Key().Set(1); }

void PrivacyAgreement::LoadOnwardsDelayed() {
  if (clicked) return;
  // Set before the routine starts, so a second press during the delay cannot load the title twice.
  clicked = true;
  StartRoutine(LoadTitleAfter(onwardsDelay));
}

engine::Routine PrivacyAgreement::LoadTitleAfter(float seconds) {
  co_await engine::WaitSeconds{seconds};
  engine::Engine::Get().scenes().LoadScene(SceneNames::kTitle);
}

void PrivacyAgreement::AgreementCancel() {
  MyDebug::Log("AgreementCancel");
  if (Key().Has()) Key().Delete();
  engine::Engine::Get().RequestQuit();
}

void PrivacyAgreement::OpenURL() {
  MyDebug::Log("OpenURL");
  const std::string url = Strada_Links::Load().privacyPolicyUrl;
  if (engine::Window* window = engine::Window::Current(); window && !url.empty()) window->OpenUrl(url);
  // Runs even when no page could be opened, so the button does not stay selected.
  ReadButtonClicked();
}

void PrivacyAgreement::ReadButtonClicked() {
  MyDebug::Log("ReadButtonClicked");
  if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->SetSelected(nullptr);
}
