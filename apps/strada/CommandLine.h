#pragma once
#include <optional>

#include "LaunchOptions.h"

// Parses argv. On --help or --version prints and sets exitCode 0; on an unknown option, a word
// with one dash ("-headless"), a bad value (out of range, not plain decimal, empty, another
// option's name) or --headless with an option only a window serves, prints one line to stderr
// and sets exitCode 2; all of these return nothing. Lengths left
// open are settled here: a screenshot run lasts 3 frames, a headless engine scene 60.
std::optional<LaunchOptions> ParseCommandLine(int argc, char** argv, int& exitCode);
