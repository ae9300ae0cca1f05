/*
 * Holds named callbacks with absolute due times and runs those that are due. Cancelling only marks
 * an entry; RunDue erases marked entries after its loop, so callbacks may schedule or cancel
 * freely while it runs.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"

namespace engine {

void DelayedCalls::Schedule(Component& owner, std::string name, std::function<void()> fn, double dueTime,
                            float repeatRate) {
  calls_.push_back(Call{Ref<Component>(&owner), &owner, std::move(name), std::move(fn), dueTime, repeatRate});
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
  for (Call& c : calls_) {
    if (c.ownerKey == &owner && c.name == name) c.cancelled = true;
  }
}

void DelayedCalls::CancelAll(const Component& owner) {
  for (Call& c : calls_) {
    if (c.ownerKey == &owner) c.cancelled = true;
  }
}

bool DelayedCalls::IsScheduled(const Component& owner, std::string_view name) const {
  // A one-shot call is marked before its function runs, so from inside that function it no longer
  // counts as scheduled.
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.ownerKey == &owner && c.name == name; });
}

void DelayedCalls::RunDue(double now) {
  // A callback that reaches RunDue again returns at once; the outer loop picks up whatever is due.
  if (running_) return;
  running_ = true;
  for (;;) {
    // Earliest due call first; calls scheduled by a call run too if already due.
    Call* next = nullptr;
    for (Call& c : calls_) {
      if (c.cancelled || c.dueTime > now + Clock::kDueTolerance) continue;
      // The strict comparison lets the entry scheduled first win a tie.
      if (!next || c.dueTime < next->dueTime) next = &c;
    }
    if (!next) break;
    if (!next->owner) {  // owner destroyed
      next->cancelled = true;
      continue;
    }
    // Copied because the callback may schedule another call and reallocate calls_, leaving next
    // dangling.
    std::function<void()> fn = next->fn;
    if (next->repeatRate > 0.0f) {
      // Counts from the due time, not from now: due at 1.0 with rate 0.5 and run at 1.02, it is
      // next due at 1.5. If that has also passed, it runs again in this loop.
      next->dueTime += next->repeatRate;
    } else {
      next->cancelled = true;
    }
    fn();
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
  running_ = false;
}

}  // namespace engine
