#pragma once
#include <optional>
#include <string>
#include <string_view>

// How an autopilot drives, set on what its planner is given: how far ahead it sees, how late
// what it sees reaches the plan, and how exactly its steering follows the plan. "full" sees
// every car on the road ahead at once and steers to the centimetre; "human" stands in for a
// careful player, who looks less far, reacts a moment late and wanders off the line a little.
struct AutopilotProfile {
  std::string name = "full";
  float lookAhead = 160.0f;       // metres of road ahead it watches
  float reactionSeconds = 0.0f;   // it plans on the traffic as seen this long ago, carried on as it moved
  float aimWander = 0.0f;         // metres the line it steers for strays from the plan's (standard deviation)
  float aimWanderSeconds = 1.0f;  // how slowly the stray changes
  float steerDeadband = 0.006f;   // radians of heading error tolerated before pressing a key

  // "full" or "human"; nothing for another name.
  static std::optional<AutopilotProfile> Named(std::string_view name);
  static const char* Names();  // "full, human", for messages
};
