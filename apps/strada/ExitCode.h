#pragma once

// The program's exit codes, the same in every mode; --help and the README list them.
namespace ExitCode {
inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;  // the store, an asset, the window, a screenshot, saving or the report failed
inline constexpr int kUsage = 2;   // the command line asked for something that is not there or not valid
// A replay file that is not played: not a replay, damaged, changed after it was recorded, or
// recorded by another build or with other game data.
inline constexpr int kReplayRefused = 3;
}  // namespace ExitCode
