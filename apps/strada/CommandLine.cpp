#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

namespace {

// A screenshot run with no length asked for still lets the scene settle a few frames.
constexpr int kScreenshotFrames = 3;
// A headless engine scene with no length asked for.
constexpr int kHeadlessSceneFrames = 60;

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

// CLI11 hands an option the next word as its value even when that word is another option
// ("--report --autopilot" would write a file named --autopilot); refuse those.
CLI::Validator NotAnOptionName(const CLI::App& app) {
  return CLI::Validator(
      [&app](std::string& value) -> std::string {
        const std::string name = value.substr(0, value.find('='));
        if (app.get_option_no_throw(name) == nullptr) return {};
        return "'" + value + "' is an option, not a value";
      },
      "");
}

// Every option taking a value goes through here, so none can swallow the next option.
template <class T>
CLI::Option* AddValue(CLI::App& app, const std::string& name, T& target, const std::string& help) {
  return app.add_option(name, target, help)->check(NotAnOptionName(app));
}

void AddOptions(CLI::App& app, LaunchOptions& options) {
  app.add_flag("--headless", options.headless, "Run without window, sound or GL; fixed 1/60 s frames");
  AddValue(app, "--frames", options.frames, "Stop after N frames")->check(kPositive);
  AddValue(app, "--seconds", options.seconds, "Stop after T seconds of game time (or N frames, whichever comes first)")
      ->check(kPositive);
  AddValue(app, "--seed", options.seed, "Seed of the random source (same seed, same run)");
  AddValue(app, "--data-dir", options.dataDir, "Folder of the preference store (default: XDG data dir)");
  AddValue(app, "--stage", options.stage, "Stage to play, by name (default: the title in a window, MotorBay for a run)");
  AddValue(app, "--car", options.car, "Car to drive, by catalogue index (default: the stored choice)")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--autopilot", options.autopilot, "Let the autopilot drive");
  AddValue(app, "--profile", options.profile,
           "How the autopilot drives: full (sees everything, reacts at once; the default) or human (looks less far, "
           "reacts late, steers less exactly)");
  app.add_flag("--unlock-all", options.unlockAll, "Play any stage, for testing and balancing; nothing is saved");
  AddValue(app, "--report", options.report, "Write the run report to FILE (headless: instead of printing it)");
  app.add_flag("--bench", options.bench, "Windowed autopilot run at the lowest resolution; prints frame times");
  AddValue(app, "--scene", options.scene, "Open a scene: the game's (title, Title, MainMenu, a stage, ...) or the engine's (empty, demo)");
  AddValue(app, "--screenshot", options.screenshot, "Write the last frame to this PNG file (needs a window)");
  AddValue(app, "--services", options.services,
           "Leaderboards and achievements on a shared Redis server, redis://HOST:PORT (default: on this device)");
  AddValue(app, "--audio-out", options.audioOut, "Headless: write the run's mixed sound to this WAV file");
  AddValue(app, "--career", options.career,
           "Play a career of RUNS runs through the menus from the title (needs --headless and --autopilot); "
           "--report FILE takes its report")
      ->check(CLI::Range(1, 100000));
  AddValue(app, "--record", options.record, "Record the stage run to FILE, to play again with --replay");
  AddValue(app, "--replay", options.replay,
           "Play a recorded run again: headless it reports the same run, in a window it is there to watch");
}

// What only makes sense together; one line for the first thing that does not.
std::string Conflict(const LaunchOptions& options) {
  if (const std::string decided = options.ReplayConflict(); !decided.empty()) {
    return "--replay plays the recording's own stage, car, seed and limits; drop " + decided;
  }
  if (!options.record.empty() && !options.scene.empty()) return "--record records a stage run, not a scene; drop --scene";
  if (const std::string decided = options.CareerConflict(); !decided.empty()) {
    return "--career plays from the title through the menus, choosing stages and cars itself; drop " + decided;
  }
  if (options.career && !options.headless) return "--career plays headless; add --headless";
  if (options.career && !options.autopilot) return "--career needs --autopilot, which drives its runs";
  if (!options.profile.empty() && !options.autopilot) return "--profile says how the autopilot drives; add --autopilot";
  return {};
}

// Lengths the command line leaves open.
void SettleLimits(LaunchOptions& options) {
  if (options.frames || options.seconds) return;
  if (!options.screenshot.empty()) options.frames = kScreenshotFrames;
  else if (options.headless && !options.scene.empty()) options.frames = kHeadlessSceneFrames;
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
  if (const std::string windowOnly = options.WindowOnlyOption(); options.headless && !windowOnly.empty()) {
    std::fprintf(stderr, "strada: %s needs a window; drop --headless (see --help)\n", windowOnly.c_str());
    exitCode = 2;
    return std::nullopt;
  }
  if (const std::string conflict = Conflict(options); !conflict.empty()) {
    std::fprintf(stderr, "strada: %s (see --help)\n", conflict.c_str());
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
  SettleLimits(options);
  return options;
}
