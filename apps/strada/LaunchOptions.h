#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/QualityProfile.h"

// A picture size in pixels, as --resolution WIDTHxHEIGHT gives it.
struct Resolution {
  int width;
  int height;
};

// What the command line asked for.
struct LaunchOptions {
  bool headless = false;
  std::optional<int> frames;       // stop after this many frames
  std::optional<double> seconds;   // stop after this much game time (whichever comes first)
  uint64_t seed = 1;
  std::string dataDir;             // empty: the default data directory
  std::string stage;               // play scene to start; empty: the title, or MotorBay for a run
  std::optional<int> car;          // catalogue index; unset: the stored choice
  bool autopilot = false;          // the autopilot drives instead of the player
  std::string profile;             // how it drives: "full" (empty) or "human"
  bool unlockAll = false;          // any stage plays; nothing is saved
  std::string report;              // write the run report here (headless: instead of printing it)
  bool bench = false;              // windowed autopilot run at the lowest preset, frame times printed
  std::string scene;               // a scene to open: the game's ("MainMenu", ...) or the engine's ("demo")
  std::string screenshot;          // PNG written on the last frame (windowed runs)
  std::string services;            // game services: empty for the local ones, "redis://HOST:PORT"
  std::string audioOut;            // headless: the run's mixed sound is written here as WAV
  // The window's size and the resolution preset of its width, over the stored preset.
  std::optional<Resolution> resolution;
  std::optional<engine::QualityLevel> quality;  // over the screen's quality level
  std::string record;              // the stage run is recorded to this replay file
  std::string replay;              // a recorded run to play again (headless, or in a window to watch)
  std::optional<int> career;       // runs of a career played through the menus (headless, autopilot)

  // The option asked for that only a window can serve ("--screenshot", "--bench",
  // "--resolution", "--quality"); empty when a headless run can stand in.
  std::string WindowOnlyOption() const;
  // An option --replay cannot go with, since the recording decides it ("--stage"); empty when
  // there is none or no replay is asked for.
  std::string ReplayConflict() const;
  // Likewise for --career, which plays from the title with the autopilot.
  std::string CareerConflict() const;
  // A player's launch in a window (no stage, scene, autopilot or bench asked for): the game
  // starts at its title.
  bool OpensTheTitle() const;
};
