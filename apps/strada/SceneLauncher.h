#pragma once
#include <string>

#include "LaunchOptions.h"

// Opens a scene (--scene) in a window, or headless, where it prints its frame and time counts:
// one of the engine's own ("empty", "demo") or any of the game's ("title" starts the start-up
// chain, "MainMenu", "Title", a stage ...). --screenshot writes the last frame. Returns the
// exit code: 2 for an unknown scene or an unusable data directory, 1 when the window or the
// screenshot fails.
int LaunchScene(const LaunchOptions& options);

// The game as a player starts it: the start-up chain from "title" in a window, until the
// player quits (or --frames / --seconds).
int LaunchGame(const LaunchOptions& options);
