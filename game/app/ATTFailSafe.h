#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiButton;
}

// The fallback button of the tracking-consent screen: not usable when first active, usable
// from the first frame in which the real time since start-up is past readyAt.
class ATTFailSafe : public engine::Component {
 public:
  engine::Ref<engine::UiButton> failSafeButton;
  float readyAt = 2.0f;  // set to 0 at first activation

  void Start() override;
  void Update() override;
};
