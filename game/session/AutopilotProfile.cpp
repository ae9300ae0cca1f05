#include "game/session/AutopilotProfile.h"

std::optional<AutopilotProfile> AutopilotProfile::Named(std::string_view name) {
  if (name == "full") return AutopilotProfile{};
  if (name == "human") {
    AutopilotProfile human;
    human.name = "human";
    human.lookAhead = 70.0f;
    human.reactionSeconds = 0.35f;
    human.aimWander = 0.3f;
    human.aimWanderSeconds = 1.5f;
    human.steerDeadband = 0.02f;
    return human;
  }
  return std::nullopt;
}

const char* AutopilotProfile::Names() { return "full, human"; }
