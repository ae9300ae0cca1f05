#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = uint64_t;

// Static multicast event. Handlers may subscribe or unsubscribe while it is being raised:
// those removed are skipped, those added wait for the next Invoke.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  SubscriptionId Subscribe(Handler handler) {
    handlers_.push_back({nextId_, std::make_unique<Handler>(std::move(handler))});
    return nextId_++;
  }

  void Unsubscribe(SubscriptionId id) {  // idempotent
    for (Slot& slot : handlers_) {
      if (slot.id == id) slot.id = 0;
    }
    if (raising_ == 0) Compact();
  }

  void Invoke(Args... args) {
    ++raising_;
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
      if (handlers_[i].id == 0) continue;
      // Held apart from the vector, which may grow inside the call; nothing is copied per call.
      Handler& handler = *handlers_[i].handler;
      handler(args...);
    }
    if (--raising_ == 0) Compact();
  }

  size_t subscriberCount() const {
    size_t n = 0;
    for (const Slot& slot : handlers_) n += slot.id != 0;
    return n;
  }
  void Clear() {  // inside Invoke, the handlers go once it returns
    for (Slot& slot : handlers_) slot.id = 0;
    if (raising_ == 0) Compact();
  }

 private:
  struct Slot {
    SubscriptionId id;
    std::unique_ptr<Handler> handler;
  };
  void Compact() {
    std::erase_if(handlers_, [](const Slot& s) { return s.id == 0; });
  }

  std::vector<Slot> handlers_;
  SubscriptionId nextId_ = 1;
  int raising_ = 0;
};

}  // namespace engine
