#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Drifts its object at a constant velocity.
class Movement : public engine::Component {
 public:
  engine::Vec3 movementVector{0.0f};  // world units per second

  void Update() override;
};
