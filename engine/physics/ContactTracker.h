#pragma once

class btDispatcher;

namespace engine {

// Finds the collision and trigger pairs of a physics step and reports each pair once.
class ContactTracker {
 public:
  void Collect(btDispatcher& dispatcher);  // after the Bullet step
  void Dispatch();                         // callbacks, on the main thread
};

}  // namespace engine
