/*
 * Advances coroutines owned by components from one wait to the next at set points of the frame.
 * Start stores the coroutine's handle and resumes it at once; later each ResumePhase pass resumes
 * those whose root promise is due in that phase. Ending or stopping a routine leaves an empty
 * handle in the vector, and Compact erases such entries only when no Start or pass is on the
 * stack, so indices hold while routines start and stop others.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid() || routine.done()) return 0;
  Routine::Handle handle = routine.Release();
  // The routine begins as its own root and its own leaf. Resume continues the frame that leaf
  // names, while IsDue reads the wait from the root.
  handle.promise().root = &handle.promise();
  handle.promise().leaf = handle;
  entries_.push_back(Entry{nextId_++, Ref<Component>(&owner), &owner, handle});
  const RoutineId id = entries_.back().id;
  // Resume by id: the vector may grow while the routine runs.
  ++depth_;
  Resume(entries_.back());
  --depth_;
  Compact();
  // nextId_ begins at 1, which leaves 0 free to mean that the routine ended or was stopped during
  // this first run.
  return IsRunning(id) ? id : 0;
}

void RoutineScheduler::Kill(Entry& e) {
  if (!e.handle) return;
  if (e.id == resumingId_) {
    e.stopRequested = true;  // a running frame cannot be destroyed; Resume does it
    return;
  }
  e.handle.destroy();
  e.handle = {};
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Entry& e : entries_) {
    if (e.id == id) Kill(e);
  }
  Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Entry& e : entries_) {
    if (e.ownerKey == &owner) Kill(e);
  }
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const Entry& e) { return e.id == id && e.handle && !e.stopRequested; });
}

// A routine that stopped itself is still counted until Resume destroys its frame, though IsRunning
// already says false.
size_t RoutineScheduler::count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle; }));
}

bool RoutineScheduler::IsDue(const Routine::promise_type& root, WaitKind phase) const {
  switch (root.wait) {
    case WaitKind::None:
      return true;
    case WaitKind::GameSeconds:
      return phase == WaitKind::GameSeconds && clock_.timeAsDouble() + Clock::kDueTolerance >= root.wakeTime;
    case WaitKind::RealSeconds:
      // Real-time waits are polled in the same pass as game-time ones, but against the unscaled
      // clock.
      return phase == WaitKind::GameSeconds && clock_.unscaledTimeAsDouble() + Clock::kDueTolerance >= root.wakeTime;
    case WaitKind::NextFrame:
      // Strictly greater: with wakeFrame 10 the routine is not due while frameCount is 10, and is
      // due at 11.
      return phase == WaitKind::GameSeconds && clock_.frameCount() > root.wakeFrame;
    case WaitKind::EndOfFrame:
      return phase == WaitKind::EndOfFrame;
    case WaitKind::NextStep:
      return phase == WaitKind::NextStep;
  }
  return false;
}

void RoutineScheduler::Resume(Entry& entry) {
  Routine::Handle handle = entry.handle;
  Routine::promise_type& root = handle.promise();
  root.wait = WaitKind::None;
  const RoutineId id = entry.id;
  // Saved and restored because resumes nest: when routine 3 starts routine 4 the value goes 3, 4,
  // 3, so a later self-stop by 3 is still deferred.
  const RoutineId outer = std::exchange(resumingId_, id);
  root.leaf.resume();
  resumingId_ = outer;
  // `entry` may dangle now: the routine can start others and grow the vector.
  for (Entry& e : entries_) {
    if (e.id == id && e.handle && (e.handle.done() || e.stopRequested)) {
      e.handle.destroy();
      e.handle = {};
    }
  }
}

void RoutineScheduler::ResumePhase(WaitKind phase) {
  ++depth_;
  const size_t count = entries_.size();  // routines started now wait for the next pass
  // Goes by index because Resume may reallocate the vector, and a raised depth_ keeps Compact from
  // shifting entries under it.
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.handle) continue;
    if (!e.owner) {  // owner destroyed without telling us
      e.handle.destroy();
      e.handle = {};
      continue;
    }
    if (IsDue(e.handle.promise(), phase)) Resume(entries_[i]);
  }
  --depth_;
  Compact();
}

void RoutineScheduler::ResumeAfterStep() { ResumePhase(WaitKind::NextStep); }
void RoutineScheduler::ResumeAfterUpdate() { ResumePhase(WaitKind::GameSeconds); }
void RoutineScheduler::ResumeEndOfFrame() { ResumePhase(WaitKind::EndOfFrame); }

void RoutineScheduler::Compact() {
  if (depth_ > 0) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                 entries_.end());
}

}  // namespace engine
