#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Component;

// The per-frame callback lists: only live components that override a callback are in its
// list, in the order they went live. Removal during iteration leaves a hole that is
// compacted afterwards; components added during iteration wait for the next pass.
class ComponentLists {
 public:
  void GoLive(Component& c);    // after OnEnable
  void GoDormant(Component& c); // before OnDisable
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  size_t liveCount(int list) const;

 private:
  template <class Fn>
  void Run(int list, Fn call);
  void Compact(int list);

  std::vector<Component*> lists_[3];
  std::vector<Component*> pendingStart_;
  bool holes_[3] = {false, false, false};
  int iterating_[3] = {0, 0, 0};
};

}  // namespace engine
