#pragma once
#include <string>

namespace engine {

// How a provider call ended: done, or failed with a one-line reason ("timed out", "unknown
// leaderboard 'x'", "connection refused").
struct ServiceStatus {
  bool ok = true;
  std::string error;

  static ServiceStatus Done() { return {}; }
  static ServiceStatus Failed(std::string reason) { return {false, std::move(reason)}; }
};

}  // namespace engine
