#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/QualityProfile.h"
#include "game/core/GameManager.h"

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

constexpr int kLargestSide = 8192;

// Digits only, no sign or space, 1 to kLargestSide; nullopt otherwise.
std::optional<int> SideOf(std::string_view digits) {
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kLargestSide) return std::nullopt;
  return value;
}

std::string PresetList() {
  std::string list;
  for (const int width : GameManager::kDefaultResos) {
    if (!list.empty()) list += ", ";
    list += std::to_string(width);
  }
  return list;
}

// WIDTHxHEIGHT, the width one of the game's resolution presets; the reason when it is not.
std::string ResolutionProblem(const std::string& text, std::optional<Resolution>& parsed) {
  const size_t x = text.find('x');
  const std::optional<int> width = x == std::string::npos ? std::nullopt : SideOf(std::string_view(text).substr(0, x));
  const std::optional<int> height = x == std::string::npos ? std::nullopt : SideOf(std::string_view(text).substr(x + 1));
  if (!width || !height) {
    return "'" + text + "' is not WIDTHxHEIGHT with sides from 1 to " + std::to_string(kLargestSide) + " (e.g. 1280x576)";
  }
  const auto& presets = GameManager::kDefaultResos;
  if (std::find(presets.begin(), presets.end(), *width) == presets.end()) {
    return "'" + text + "': the width must be a resolution preset (" + PresetList() + ")";
  }
  parsed = Resolution{*width, *height};
  return {};
}

std::string QualityNames() {
  std::string names;
  for (int i = 0; i < engine::kQualityLevelCount; ++i) {
    if (!names.empty()) names += ", ";
    names += engine::QualityName(static_cast<engine::QualityLevel>(i));
  }
  return names;
}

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
  AddValue(app, "--stage", options.stage, "Stage to play, by name (default MotorBay)");
  AddValue(app, "--car", options.car, "Car to drive, by catalogue index (default: the stored choice)")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--autopilot", options.autopilot, "Let the autopilot drive");
  app.add_flag("--unlock-all", options.unlockAll, "Play any stage, for testing and balancing; nothing is saved");
  AddValue(app, "--report", options.report, "Write the run report to FILE (headless: instead of printing it)");
  app.add_flag("--bench", options.bench,
               "Windowed autopilot run, by default at the lowest preset and quality; prints frame times");
  AddValue(app, "--scene", options.scene, "Run an engine scene (empty, demo) instead of the game");
  AddValue(app, "--screenshot", options.screenshot, "Write the last frame to this PNG file (needs a window)");
  AddValue(app, "--services", options.services,
           "Leaderboards and achievements on a shared Redis server, redis://HOST:PORT (default: on this device)");
  AddValue(app, "--audio-out", options.audioOut, "Headless: write the run's mixed sound to this WAV file");
  app.add_option_function<std::string>(
         "--resolution",
         [&options](const std::string& text) { ResolutionProblem(text, options.resolution); },
         "Window of WIDTHxHEIGHT pixels, drawn at the resolution preset of that width (" + PresetList() + ")")
      ->check(NotAnOptionName(app))
      ->check(CLI::Validator(
          [](std::string& text) {
            std::optional<Resolution> parsed;
            return ResolutionProblem(text, parsed);
          },
          "WIDTHxHEIGHT"));
  app.add_option_function<std::string>(
         "--quality", [&options](const std::string& name) { options.quality = engine::ParseQualityName(name); },
         "Graphics quality level: " + QualityNames())
      ->check(NotAnOptionName(app))
      ->check(CLI::Validator(
          [](std::string& name) -> std::string {
            if (engine::ParseQualityName(name)) return {};
            return "'" + name + "' is not a quality level (" + QualityNames() + ")";
          },
          "NAME"));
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
