#pragma once
#include "engine/core/AppIdentity.h"

// The game's name where the engine shows or looks for it: "Strada" in messages and the
// window title, "strada: " log lines, ~/.local/share/strada, $STRADA_ASSETS and $STRADA_FONT.
// The executable, the tests and the benchmarks install it first thing.
engine::AppIdentity StradaIdentity();
