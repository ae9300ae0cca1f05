#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// Calls scheduled on game time by name, each owned by a component (Component::Invoke).
// A repeating call keeps its overshoot so it does not drift.
class DelayedCalls {
 public:
  // Room for more calls than wait at once in a run, so scheduling one mid-run grows nothing.
  static constexpr size_t kRoom = 64;

  DelayedCalls() { calls_.reserve(kRoom); }
  void Schedule(Component& owner, std::string name, std::function<void()> fn, double dueTime, float repeatRate);
  void Cancel(const Component& owner, std::string_view name);
  void CancelAll(const Component& owner);
  bool IsScheduled(const Component& owner, std::string_view name) const;
  // Runs every call due at `now`, in due order.
  void RunDue(double now);

 private:
  struct Call {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string name;
    std::function<void()> fn;
    double dueTime;
    float repeatRate;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  bool running_ = false;
};

}  // namespace engine
