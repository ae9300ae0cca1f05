#pragma once
#include <ostream>

#include "game/assets/LevelName.h"

// Stages print by name in test output and in ctest's list.
inline void PrintTo(LevelName stage, std::ostream* out) { *out << LevelNameText(stage); }
