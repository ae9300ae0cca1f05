#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Strada_PlayerHandler;

// The results screen.
class Strada_GameOverPanel : public engine::Component {
 public:
  // Results routine of a finished run; run by the run controller.
  engine::Routine DisplayResults(Strada_PlayerHandler* player);
};
