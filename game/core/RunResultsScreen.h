#pragma once
#include "engine/core/Routine.h"

class Strada_PlayerHandler;

// The play scene's results screen; the run controller runs its routine when a run ends, so it
// keeps going whatever happens to the car.
class RunResultsScreen {
 public:
  virtual ~RunResultsScreen() = default;
  virtual engine::Routine DisplayResults(Strada_PlayerHandler* player) = 0;
};
