#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The first screen of the start-up chain: when first active, loads "preload" 2 s later.
class InitWaitScreen : public engine::Component {
 public:
  float delay = 2.0f;
  std::string nextScene = "preload";

  void Start() override;

 private:
  engine::Routine LoadLater();
};
