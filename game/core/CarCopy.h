#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// On every player car: hands the run controller the parts its wreck copy is built from.
class CarCopy : public engine::Component {
 public:
  engine::Ref<engine::GameObject> body;    // the visible body inside the car
  engine::Ref<engine::GameObject> wheels;  // the wheel models

  // Prepares the wreck copy (GameManager::CarCopyData); skipped without parts or controller.
  void Send();
};
