/*
 * Maps "full" to the default profile and "human" to one with shorter sight, later reactions and
 * looser steering; another name, matched case-sensitively, gives no profile.
 */
#include "game/session/AutopilotProfile.h"

std::optional<AutopilotProfile> AutopilotProfile::Named(std::string_view name) {
  if (name == "full") return AutopilotProfile{};
  if (name == "human") {
    AutopilotProfile human;
    human.name = "human";
    human.lookAhead = 80.0f;
    human.reactionSeconds = 0.5f;
    human.aimWander = 0.4f;
    human.aimWanderSeconds = 1.5f;
    human.steerDeadband = 0.02f;
    return human;
  }
  return std::nullopt;
}

const char* AutopilotProfile::Names() { return "full, human"; }
