/*
 * Answers questions about options that are already filled in: whether they lead to the title, and
 * which of them clash or need a window. The string results name the first match in checking order
 * and are empty when there is none.
 */
#include "LaunchOptions.h"

#include <utility>

std::string LaunchOptions::WindowOnlyOption() const {
  if (!screenshot.empty()) return "--screenshot";
  if (bench) return "--bench";
  if (resolution) return "--resolution";
  if (quality) return "--quality";
  return {};
}

bool LaunchOptions::OpensTheTitle() const {
  return !headless && stage.empty() && scene.empty() && !autopilot && !bench && !car && !unlockAll && replay.empty() && record.empty() && !career;
}

std::string LaunchOptions::ReplayConflict() const {
  if (replay.empty()) return {};
  // The seed has no unset state, so it counts as given when it differs from its default: 7
  // conflicts, 1 does not.
  const std::pair<bool, const char*> decided[] = {
      {!stage.empty(), "--stage"},  {car.has_value(), "--car"},     {seed != 1, "--seed"},
      {autopilot, "--autopilot"},  {!profile.empty(), "--profile"}, {unlockAll, "--unlock-all"},    {frames.has_value(), "--frames"},
      {seconds.has_value(), "--seconds"}, {!services.empty(), "--services"},
      {!record.empty(), "--record"}, {!scene.empty(), "--scene"},   {bench, "--bench"},
      {!audioOut.empty(), "--audio-out"},
  };
  for (const auto& [given, name] : decided) {
    if (given) return name;
  }
  return {};
}

std::string LaunchOptions::CareerConflict() const {
  if (!career) return {};
  // Unlike the replay table, this one leaves out the seed, the autopilot and the profile, so they
  // combine with --career. It adds --screenshot and --replay.
  const std::pair<bool, const char*> decided[] = {
      {!stage.empty(), "--stage"},     {car.has_value(), "--car"},      {unlockAll, "--unlock-all"},
      {frames.has_value(), "--frames"}, {seconds.has_value(), "--seconds"}, {!services.empty(), "--services"},
      {!record.empty(), "--record"},   {!replay.empty(), "--replay"},   {!scene.empty(), "--scene"},
      {bench, "--bench"},              {!screenshot.empty(), "--screenshot"}, {!audioOut.empty(), "--audio-out"},
  };
  for (const auto& [given, name] : decided) {
    if (given) return name;
  }
  return {};
}
