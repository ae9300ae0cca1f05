#pragma once
#include "engine/core/Component.h"

// The run HUD; its presence marks a scene as a play scene.
class Strada_UIDashboardDisplay : public engine::Component {
 public:
  void BoostPlusSeconds(float seconds);  // "+ n" on the boost bar
  void TimePlusSeconds(float seconds);   // "+ n SEC!" for a moment
  void LaneBoostUI(float value);         // lane-boost gauge, shown while 0 < value < 1
  void DiamondInfo();                    // the stage's diamond count
};
