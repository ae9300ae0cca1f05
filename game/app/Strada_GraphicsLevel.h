#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Text;
class UiButton;
}  // namespace engine

enum class graphicsLevel { Low = 0, Medium = 1, High = 2 };

// One quality option button: a click sets the screen's quality level to this button's, and
// its label is full white while that level is the current one, half transparent otherwise.
// The screen holds the choice; it is not stored.
class Strada_GraphicsLevel : public engine::Component {
 public:
  graphicsLevel _graphicsLevel = graphicsLevel::Low;
  engine::Ref<engine::UiButton> button;  // the button on this object, taken at creation
  engine::Ref<engine::Text> text;        // the button's label
  engine::Color defButtonColor{1.0f};
  engine::Color inactiveCol{1.0f, 1.0f, 1.0f, 0.5f};

  void OnClick();

  void Awake() override;
  void Update() override;
};
