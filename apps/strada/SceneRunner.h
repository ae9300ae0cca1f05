#pragma once
#include "LaunchOptions.h"

// Runs one of the engine's own scenes (--scene): in a window, or headless for --frames /
// --seconds (60 frames by default), printing frame and time counts. Returns the exit code.
int RunScene(const LaunchOptions& options);
