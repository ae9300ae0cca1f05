#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
struct ServiceStatus;
}  // namespace engine
class GPManager;

// What the main menu's pages of the game services share: a status line that says what a load
// is doing or why it failed, and answers to an earlier load dropped once another started.
class ServicesPage : public engine::Component {
 public:
  engine::Ref<engine::Text> status;

 protected:
  // Says the page is loading and returns the services, with `request` the load's number; null,
  // saying so, when the services are not running.
  GPManager* BeginLoad(uint64_t& request);
  bool Latest(uint64_t request) const { return request == request_; }
  // "COULD NOT LOAD THE <what>: <why>" when `answer` failed; true then.
  bool ShowFailure(const std::string& what, const engine::ServiceStatus& answer);
  void ShowStatus(const std::string& text);

 private:
  uint64_t request_ = 0;
};
