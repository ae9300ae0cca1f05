#pragma once
#include "LaunchOptions.h"

// The game in a window: starts the chosen stage (MotorBay unless --stage), Escape pauses,
// after a run Enter restarts and Q quits. --frames / --seconds end it early, --screenshot
// writes the last frame, --bench prints frame-time figures. Falls back to the headless
// harness (with the autopilot) when no window can be opened. Returns the exit code.
int RunGameWindow(const LaunchOptions& options);
