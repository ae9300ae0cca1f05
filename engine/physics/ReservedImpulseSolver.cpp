#include "engine/physics/ReservedImpulseSolver.h"

namespace engine {

ReservedImpulseSolver::ReservedImpulseSolver() {
  m_tmpSolverBodyPool.reserve(kBodies);
  m_tmpSolverContactConstraintPool.reserve(kContacts);
  m_orderTmpConstraintPool.reserve(kContacts);
  // Each contact point has two friction directions.
  m_tmpSolverContactFrictionConstraintPool.reserve(2 * kContacts);
  m_orderFrictionConstraintPool.reserve(2 * kContacts);
}

}  // namespace engine
