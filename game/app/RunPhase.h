#pragma once

// What the application manager asks of the run controller, which lies above it; the run
// controller implements it.
class RunPhase {
 public:
  virtual ~RunPhase() = default;
  virtual bool isRunOver() const = 0;
};
