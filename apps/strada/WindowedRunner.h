#pragma once
#include "LaunchOptions.h"

// Runs the game in a window until it is closed, or for --frames / --seconds, writing
// --screenshot after the last frame (screenshot runs step fixed 1/60 s frames). Returns the process exit code (1 when no window or GL
// context can be had).
int RunWindowed(const LaunchOptions& options);
