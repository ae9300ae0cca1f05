/*
 * Passes control between nested routines and records what a suspended chain waits for. The root
 * promise holds the wait and the leaf, the handle at which the chain continues.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // The caller becomes the leaf again before control returns to it.
    p.root->leaf = p.continuation;
    return p.continuation;
  }
  // An outermost routine has no caller, so control returns to whoever resumed it.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  promise_type& child = handle_.promise();
  // Copying the caller's root gives every nesting depth the same one.
  child.root = caller.promise().root;
  child.continuation = caller;
  child.root->leaf = handle_;
  return handle_;
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, float seconds) {
  Routine::promise_type& root = *h.promise().root;
  root.wait = kind;
  const Clock& clock = Engine::Get().clock();
  switch (kind) {
    case WaitKind::GameSeconds:
      root.wakeTime = clock.timeAsDouble() + seconds;
      break;
    case WaitKind::RealSeconds:
      root.wakeTime = clock.unscaledTimeAsDouble() + seconds;
      break;
    default:
      break;
  }
  root.wakeFrame = clock.frameCount();
}
}  // namespace detail

}  // namespace engine
