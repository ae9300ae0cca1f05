#pragma once
#include "engine/core/Component.h"

// Throws one burst from the object's particle emitter each time the object is shown (a
// wrecked car's crash effect).
class BurstOnEnable : public engine::Component {
 public:
  int count = 30;

  void OnEnable() override;
};
