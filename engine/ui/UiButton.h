#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A selectable that raises onClick when clicked, tapped or submitted while interactable.
class UiButton : public Selectable {
 public:
  UiButton() = default;
  UiButton(const UiButton& other) : Selectable(other) {}  // listeners stay with the original

  Event<> onClick;

  void OnSubmit() override;
};

}  // namespace engine
