#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The start-up step after the managers exist: 2 s after first activation, the title when the
// privacy agreement was accepted before, else the agreement.
class IosAndroidStart : public engine::Component {
 public:
  float delay = 2.0f;

  void Start() override;

 private:
  engine::Routine LoadOnwards();
};
