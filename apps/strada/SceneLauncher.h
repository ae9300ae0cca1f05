#pragma once
#include "LaunchOptions.h"

// Runs one of the engine's own scenes (--scene) in a window, or headless, where it prints its
// frame and time counts. --screenshot writes the last frame. Returns the exit code: 2 for an
// unknown scene or an unusable data directory, 1 when the window or the screenshot fails.
int LaunchScene(const LaunchOptions& options);
