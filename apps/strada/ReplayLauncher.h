#pragma once
#include <string>

#include "LaunchOptions.h"

// Plays --replay FILE again: headless it prints the report (or writes it to --report) and fails
// with 1 when the run went otherwise than its recording; in a window the recording plays to be
// watched (the player's keys, mouse and pads are left out of it) until it ends or the window is
// closed. A refused file is one line on stderr and ExitCode::kReplayRefused.
int LaunchReplay(const LaunchOptions& options);

// Nobody to watch: the replay plays headless, after one line on stderr saying why (`reason`).
int LaunchHeadlessReplay(LaunchOptions options, const std::string& reason);
