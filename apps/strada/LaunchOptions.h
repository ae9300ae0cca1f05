#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct LaunchOptions {
  bool headless = false;
  std::optional<int> frames;       // stop after this many frames
  std::optional<float> seconds;    // stop after this much game time
  uint64_t seed = 1;
  std::string dataDir;             // empty: the default data directory
  std::string scene = "empty";     // scene to load at start
  std::string screenshot;          // PNG written after the last frame (windowed runs)
};
