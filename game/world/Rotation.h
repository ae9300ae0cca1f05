#pragma once
#include "engine/core/Component.h"

// Spins its object about the world's up axis.
class Rotation : public engine::Component {
 public:
  float rotSpeed = 45.0f;  // degrees per second

  void Update() override;
};
