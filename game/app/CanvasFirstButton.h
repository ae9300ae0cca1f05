#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Selectable;
}

// Gives keyboard and gamepad navigation its starting button: when enabled (or, with useStart,
// once when first active) the UI selection is cleared and firstSelected is selected.
class CanvasFirstButton : public engine::Component {
 public:
  engine::Ref<engine::Selectable> firstSelected;
  bool useStart = false;

  void OnEnable() override;
  void Start() override;

 private:
  void SelectFirst();
};
