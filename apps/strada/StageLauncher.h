#pragma once
#include <string>

#include "LaunchOptions.h"

struct RunReport;

// The game on a stage (MotorBay unless --stage). In a window: Escape pauses, after a run Enter
// restarts and Q quits; --resolution and --quality choose the picture; --bench drives with the
// autopilot (at the lowest preset and quality unless those say otherwise) and prints frame
// times; --screenshot writes the last frame. Headless: the run harness, which prints the run
// report (or writes it to --report). A plain windowed run whose window cannot open falls back
// to the headless autopilot. Returns the exit code (ExitCode): kUsage for bad input (one line on
// stderr), kFailed when the data directory, an asset, the window, the screenshot, saving the
// run's progress or writing the report fails.
int LaunchStage(const LaunchOptions& options);

// Prints the report (headless) or writes it to --report; 1 when the file cannot be written.
int DeliverReport(const LaunchOptions& options, const RunReport& report);

// Nobody to watch: the autopilot drives headless and the report is printed, after one line on
// stderr saying why (`reason`).
int LaunchHeadlessAutopilot(LaunchOptions options, const std::string& reason);
