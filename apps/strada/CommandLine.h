#pragma once
#include <optional>

#include "LaunchOptions.h"

// Parses argv. On --help or --version prints and sets exitCode 0; on an unknown option or a
// bad value prints one line to stderr and sets exitCode 2; both return nothing.
std::optional<LaunchOptions> ParseCommandLine(int argc, char** argv, int& exitCode);
