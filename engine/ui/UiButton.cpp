/*
 * Guards the click event so that a blocked or inactive button ignores submit.
 */
#include "engine/ui/UiButton.h"

namespace engine {

void UiButton::OnSubmit() {
  if (interactable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
