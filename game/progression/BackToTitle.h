#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/progression/SceneNames.h"

// The cancel input (Escape, the gamepad's back) leaves for whereTo through the loader.
class BackToTitle : public engine::Component {
 public:
  std::string whereTo = SceneNames::kStartUp;

  void Update() override;
};
