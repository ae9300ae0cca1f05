/*
 * Invokes onClick on submit, provided the button is interactable, active and enabled.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnSubmit() {
  if (interactable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
