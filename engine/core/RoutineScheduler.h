#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Clock;

// Owns started routines and resumes each at the point of the frame its wait names.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine to its first wait; returns 0 when it finished at once.
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);            // idempotent
  void StopAll(const Component& owner);  // idempotent
  bool IsRunning(RoutineId id) const;

  void ResumeAfterStep();
  void ResumeAfterUpdate();  // game seconds, real seconds, next frame
  void ResumeEndOfFrame();

  size_t count() const;
  const Clock& clock() const { return clock_; }

 private:
  struct Entry {
    RoutineId id = 0;
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    Routine::Handle handle;
    bool stopRequested = false;  // stopped from inside its own resume
  };
  void Kill(Entry& e);
  bool IsDue(const Routine::promise_type& root, WaitKind phase) const;
  void ResumePhase(WaitKind phase);
  void Resume(Entry& entry);
  void Compact();

  const Clock& clock_;
  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  int depth_ = 0;
  RoutineId resumingId_ = 0;
};

}  // namespace engine
