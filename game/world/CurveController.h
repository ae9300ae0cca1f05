#pragma once
#include "engine/core/Component.h"

// The curved-world effect's driver.
class CurveController : public engine::Component {
 public:
  bool canUpdate = true;  // false freezes the curvature animation
};
