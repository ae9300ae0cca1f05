#include "engine/physics/ContactTracker.h"

namespace engine {

void ContactTracker::Collect(btDispatcher&) {}
void ContactTracker::Dispatch() {}

}  // namespace engine
