#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

// Bullet's impulse solver with its working lists made big enough for a pile-up when the world
// is created. The solver only ever grows them, so a crash mid-run no longer asks the heap.
class ReservedImpulseSolver : public btSequentialImpulseConstraintSolver {
 public:
  static constexpr int kBodies = 128;
  static constexpr int kContacts = 256;

  ReservedImpulseSolver();
};

}  // namespace engine
