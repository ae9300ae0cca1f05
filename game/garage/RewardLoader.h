#pragma once
#include "engine/core/Component.h"

// Loads the reward's video ahead of time while a daily reward is available.
class RewardLoader : public engine::Component {
 public:
  void Start() override;
};
