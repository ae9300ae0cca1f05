#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

namespace {
const CLI::Validator kPositive(
    [](std::string& value) -> std::string {
      try {
        size_t used = 0;
        const double number = std::stod(value, &used);
        if (used == value.size() && number > 0.0) return {};
      } catch (const std::exception&) {
      }
      return "'" + value + "' is not a positive number";
    },
    "POSITIVE");

void AddOptions(CLI::App& app, LaunchOptions& options) {
  app.add_flag("--headless", options.headless, "Run without window, sound or GL; fixed 1/60 s frames");
  app.add_option("--frames", options.frames, "Stop after N frames")->check(kPositive);
  app.add_option("--seconds", options.seconds, "Stop after T seconds of game time")->check(kPositive);
  app.add_option("--seed", options.seed, "Seed of the random source (same seed, same run)");
  app.add_option("--data-dir", options.dataDir, "Folder of the preference store (default: XDG data dir)");
  app.add_option("--stage", options.stage, "Stage to play, by name (default MotorBay)");
  app.add_option("--car", options.car, "Car to drive, by catalogue index (default: the stored choice)")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--autopilot", options.autopilot, "Let the autopilot drive");
  app.add_flag("--unlock-all", options.unlockAll, "Play any stage, for testing and balancing; nothing is saved");
  app.add_option("--report", options.report, "Headless: write the run report to FILE instead of stdout");
  app.add_flag("--bench", options.bench, "Windowed autopilot run at the lowest resolution; prints frame times");
  app.add_option("--scene", options.scene, "Run an engine scene (empty, demo) instead of the game");
  app.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file (not headless)");
  app.add_option("--audio-out", options.audioOut, "Headless: write the run's mixed sound to this WAV file");
}
}  // namespace

std::optional<LaunchOptions> ParseCommandLine(int argc, char** argv, int& exitCode) {
  LaunchOptions options;
  CLI::App app{"Strada: highway racing through traffic", "strada"};
  bool showVersion = false;
  app.add_flag("--version", showVersion, "Print the version and exit");
  AddOptions(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", app.help().c_str());
    exitCode = 0;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "strada: %s (see --help)\n", e.what());
    exitCode = 2;
    return std::nullopt;
  }
  if (!options.screenshot.empty() && options.headless) {
    std::fprintf(stderr, "strada: --screenshot needs a window; drop --headless (see --help)\n");
    exitCode = 2;
    return std::nullopt;
  }
  if (!options.audioOut.empty() && !options.headless) {
    std::fprintf(stderr, "strada: --audio-out records a headless run; add --headless (see --help)\n");
    exitCode = 2;
    return std::nullopt;
  }
  if (showVersion) {
    std::printf("strada %s\n", STRADA_VERSION);
    exitCode = 0;
    return std::nullopt;
  }
  return options;
}
