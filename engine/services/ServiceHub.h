#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/services/ServiceReply.h"

namespace engine {

class AdvertProvider;
class GameServicesProvider;

// The door from the game to its service providers, and the way their answers reach the game:
// providers post from any thread, the hub runs what was posted on the main thread at the start of
// the next frame (BeginFrame), so no callback ever runs inside a provider call or on another
// thread. Answers are timed on the wall clock: a network reply takes real time, however fast
// headless frames run.
class ServiceHub : public EngineSystem {
 public:
  ServiceHub();
  ~ServiceHub() override;

  // The newest hub alive; null when there is none.
  static ServiceHub* Current();

  GameServicesProvider* games() const { return games_; }
  AdvertProvider* adverts() const { return adverts_; }
  // The providers are owned by the caller and must outlive their use through the hub.
  void SetProviders(GameServicesProvider* games, AdvertProvider* adverts);

  // Any thread: `call` runs on the main thread at the start of the next frame.
  void Post(std::function<void()> call);

  // Main thread: a reply for `callback` that gets `timedOut` if no answer arrives within
  // `seconds` of wall time.
  template <class T>
  std::shared_ptr<ServiceReply<T>> Expect(std::function<void(T)> callback, T timedOut, float seconds) {
    auto reply = std::make_shared<ServiceReply<T>>(std::move(callback), std::move(timedOut));
    Watch(reply, seconds);
    return reply;
  }
  // Any thread: delivers `value` on the main thread at the next frame.
  template <class T>
  void Answer(std::shared_ptr<ServiceReply<T>> reply, T value) {
    Post([reply = std::move(reply), value = std::move(value)]() mutable { reply->Deliver(std::move(value)); });
  }

  // Runs the posted calls in the order they came, then times out the replies past their time.
  void BeginFrame() override;
  void Shutdown() override;  // what is still pending is dropped without an answer
  // Runs the posted calls and time-outs now; for callers that wait outside a frame.
  void DeliverPending();

 private:
  using WallClock = std::chrono::steady_clock;
  struct Deadline {
    WallClock::time_point due;
    std::weak_ptr<PendingReply> reply;
  };

  void Watch(const std::shared_ptr<PendingReply>& reply, float seconds);
  void RunPosted();
  void ExpireOverdue();

  GameServicesProvider* games_ = nullptr;
  AdvertProvider* adverts_ = nullptr;
  std::mutex mutex_;
  std::vector<std::function<void()>> posted_;  // guarded by mutex_
  std::vector<std::function<void()>> running_;
  std::vector<Deadline> deadlines_;
  ServiceHub* previous_ = nullptr;
};

}  // namespace engine
