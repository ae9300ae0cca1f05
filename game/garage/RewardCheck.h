#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Shows the reward button exactly while a daily reward is available.
class RewardCheck : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rewardButton;

  void OnEnable() override { Check(); }
  void Start() override { Check(); }

 private:
  void Check();
};
