#pragma once
#include "game/assets/LevelName.h"

// The stage whose data puts the most traffic cars on the road (the later of equals in the
// catalogue), read once through a short-lived headless engine: the benchmarks follow the data.
LevelName DensestStage();
