/*
 * Locks the button at Start and unlocks it by unscaled time; Start overwrites any configured
 * readyAt.
 */
#include "game/app/ATTFailSafe.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiButton.h"

void ATTFailSafe::Start() {
  readyAt = 0.0f;
  if (failSafeButton) failSafeButton->SetInteractable(false);
}

void ATTFailSafe::Update() {
  if (failSafeButton && engine::Engine::Get().clock().unscaledTime() > readyAt) failSafeButton->SetInteractable(true);
}
