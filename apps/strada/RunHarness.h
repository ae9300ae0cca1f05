#pragma once
#include "LaunchOptions.h"

// The headless run harness: plays one stage (with the autopilot if asked) and writes the run
// report as JSON to --report, or prints it. Returns the exit code: 2 for an unknown stage or a
// bad value (one line on stderr), 1 when the data directory cannot be used.
int RunHarness(const LaunchOptions& options);
