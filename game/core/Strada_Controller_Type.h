#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class UiButton;
}

enum class controllerType { keypad = 0, accelerometer = 1 };

// One option button of the touch control scheme (on-screen keypad or tilt), stored as
// "ControllerType"; the chosen one is highlighted.
class Strada_Controller_Type : public engine::Component {
 public:
  static constexpr engine::Vec4 kHighlight{0.667f, 1.0f, 0.0f, 1.0f};

  controllerType _controllerType = controllerType::keypad;
  engine::Ref<engine::UiButton> sprite;
  engine::Vec4 defCol{1.0f};

  void OnClick();  // stores this scheme and refreshes every control-type button
  void Refresh();  // highlight when this is the stored scheme

  void Start() override;
};
