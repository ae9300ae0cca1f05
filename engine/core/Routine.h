#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

// What a suspended routine waits for; the scheduler resumes it at the matching point of the
// frame loop.
enum class WaitKind : uint8_t {
  None,          // runnable at the next resume point
  GameSeconds,   // game time reaches wakeTime (after Update)
  RealSeconds,   // unscaled time reaches wakeTime (after Update)
  NextFrame,     // the next frame's Update phase
  EndOfFrame,    // after this frame's render
  NextStep,      // after the next physics step
};

// A game routine written as a C++20 coroutine: `Routine Blink() { co_await WaitSeconds{1}; }`.
// Start it with Component::StartRoutine; a routine may co_await another Routine, which runs to
// completion before the caller continues.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    promise_type* root = this;               // outermost routine of a nested chain
    std::coroutine_handle<promise_type> leaf;  // innermost running routine (set on the root)
    std::coroutine_handle<promise_type> continuation;
    WaitKind wait = WaitKind::None;            // on the root
    double wakeTime = 0.0;
    uint64_t wakeFrame = 0;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it nested inside the caller.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
// Records the wait on the root of the suspending routine.
void SetWait(Routine::Handle h, WaitKind kind, float seconds);
}

struct WaitSeconds {  // game time; stops while the time scale is 0
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::GameSeconds, seconds); }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {  // unscaled time
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0.0f); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0.0f); }
  void await_resume() const noexcept {}
};

struct NextStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextStep, 0.0f); }
  void await_resume() const noexcept {}
};

}  // namespace engine
