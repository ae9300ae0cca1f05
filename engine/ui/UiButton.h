#pragma once
#include "engine/core/Event.h"
#include "engine/core/RuntimeState.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A selectable that raises onClick when clicked, tapped or submitted while interactable.
class UiButton : public Selectable {
 public:
  UiButton() = default;
  UiButton(const UiButton&) = default;

  RuntimeState<Event<>> onClick;  // runtime: listeners stay with the original

  void OnSubmit() override;
};

}  // namespace engine
