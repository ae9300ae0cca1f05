#pragma once
#include "engine/core/Routine.h"
#include "game/progression/RunEarnings.h"

class Strada_PlayerHandler;

// The play scene's results screen; the run controller runs its routine when a run ends, so it
// keeps going whatever happens to the car, and banks the run's earnings at the screen's rates.
class RunResultsScreen {
 public:
  virtual ~RunResultsScreen() = default;
  // The routine may outlive the screen (the scene left during its wait) and must check.
  virtual engine::Routine DisplayResults(Strada_PlayerHandler* player) = 0;
  virtual RunEarnings::Rates earningRates() const = 0;
};
