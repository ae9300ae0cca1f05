#pragma once
#include "LaunchOptions.h"

// Plays --career RUNS headless and prints its report (or writes it to --report): per run the
// stage, car, how it ended, score, coins, XP, level and what was bought before it, and when
// each stage and car opened and was bought. Returns 1 when the game cannot start, the report
// cannot be written, or the career stopped early (its report so far is still delivered).
int LaunchCareer(const LaunchOptions& options);
