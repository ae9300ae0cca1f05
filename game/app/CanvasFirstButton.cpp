/*
 * Sets the UI selection on every enable or once in Start, as useStart decides, and does nothing
 * without a current UI system.
 */
#include "game/app/CanvasFirstButton.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

void CanvasFirstButton::OnEnable() {
  if (!useStart) SelectFirst();
}

void CanvasFirstButton::Start() {
  // Here an empty firstSelected leaves the selection alone, while the OnEnable path clears it.
  if (useStart && firstSelected) SelectFirst();
}

void CanvasFirstButton::SelectFirst() {
  engine::UiSystem* ui = engine::UiSystem::Current();
  if (!ui) return;
  ui->SetSelected(nullptr);
  ui->SetSelected(firstSelected.get());
  // Navigation that starts from nothing selected begins here too.
  ui->firstSelected = firstSelected;
}
