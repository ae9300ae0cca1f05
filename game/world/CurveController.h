#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The curved-world effect's driver. Not built yet: only the freeze at the end of a run exists;
// the curvature itself does not move.
class CurveController : public engine::Component {
 public:
  bool canUpdate = true;  // false freezes the curvature animation

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SubscriptionId endedId_ = 0;
};
