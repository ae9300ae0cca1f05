#pragma once
#include "engine/core/Component.h"
#include "engine/core/RuntimeState.h"

// Shows the resolution the game renders at ("1280 x 720") on the Text of its object,
// rewritten only when it changes.
class ResolutionLabel : public engine::Component {
 public:
  void Update() override;

 private:
  engine::RuntimeState<int> shownWidth_, shownHeight_;
};
