#pragma once
#include <string>
#include <vector>

#include "engine/services/ServiceStatus.h"

namespace engine {

// An achievement's progress in percent; complete at 100. Progress only ever rises.
struct AchievementProgress {
  std::string id;
  double percent = 0.0;
  bool completed = false;
};

struct AchievementList {
  ServiceStatus status;
  std::vector<AchievementProgress> achievements;  // every configured one, in configured order
  bool offline = false;  // the shared record could not be reached: the device's own copy
};

}  // namespace engine
