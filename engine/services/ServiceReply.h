#pragma once
#include <functional>
#include <utility>

namespace engine {

// A reply waiting for its answer or its time-out, whichever the main thread sees first.
class PendingReply {
 public:
  virtual ~PendingReply() = default;
  virtual void Expire() = 0;  // delivers the time-out answer unless answered already
  bool answered() const { return answered_; }

 protected:
  bool answered_ = false;
};

// One caller's callback for one request: the first answer is delivered, later ones are dropped.
// Main thread only; other threads answer through ServiceHub::Answer.
template <class T>
class ServiceReply : public PendingReply {
 public:
  ServiceReply(std::function<void(T)> callback, T timedOut)
      : callback_(std::move(callback)), timedOut_(std::move(timedOut)) {}

  void Deliver(T value) {
    if (answered_) return;
    answered_ = true;
    std::function<void(T)> callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(std::move(value));
  }
  void Expire() override { Deliver(timedOut_); }

 private:
  std::function<void(T)> callback_;
  T timedOut_;
};

}  // namespace engine
