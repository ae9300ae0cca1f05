/*
 * Turns argv into LaunchOptions, or into a printed message and an exit code. ParseCommandLine
 * looks for one-dash words, lets CLI11 parse with the checks attached in AddOptions, tests which
 * options go together and last fills in open lengths. By then each checked value is well formed on
 * its own, so the later tests only look at combinations. The validators, ResolutionProblem and
 * Conflict share one convention: an empty string means accepted, other text is the reason for
 * refusing.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "ErrorLine.h"
#include "ExitCode.h"
#include "engine/core/QuotedValue.h"
#include "engine/render/QualityProfile.h"
#include "game/core/GameManager.h"

namespace {

// A screenshot run with no length asked for still lets the scene settle a few frames.
constexpr int kScreenshotFrames = 3;
// A headless engine scene with no length asked for.
constexpr int kHeadlessSceneFrames = 60;
// Longer than any run anybody waits for (eleven days of game time).
constexpr double kMostSeconds = 1e6;

constexpr const char* kExitCodes =
    "Exit codes: 0 done; 1 failed (the store, an asset, the window, a screenshot, saving progress or\n"
    "the report); 2 bad command line (an unknown option, stage or scene, a value out of range, a stage\n"
    "not owned, a car not in the catalogue); 3 a replay file refused (damaged, changed by hand, or\n"
    "recorded by another build or with other game data).";

// std::from_chars reads a minus sign into a signed type and stops without error at the first
// character it cannot use, so the parsers below pair it with this test. all_of is true for an
// empty range, hence the separate test for empty text.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "12", "6.5", ".5": digits with at most one point.
bool IsDecimal(std::string_view text) {
  size_t digits = 0, points = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  // "." has a point but no digit and "1.2.3" has two points, so both fail; "5." and ".5" pass.
  return digits > 0 && points <= 1;
}

// Plain decimal whole numbers from min to max: no sign, no 0x, no exponent, nothing after, so
// "-1" is refused rather than wrapped and 20 digits rather than clamped.
CLI::Validator WholeNumber(uint64_t min, uint64_t max) {
  // min and max are captured by value because the validator is used long after this call has
  // returned.
  return CLI::Validator(
      [min, max](std::string& value) -> std::string {
        uint64_t n = 0;
        const char* end = value.data() + value.size();
        const auto parsed = std::from_chars(value.data(), end, n);
        // n stays 0 when parsing fails or overflows, and a range starting at 0 would accept that,
        // so parsed.ec is tested along with the range.
        if (AllDigits(value) && parsed.ec == std::errc() && parsed.ptr == end && n >= min && n <= max) return {};
        return engine::QuotedValue(value) + " is not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
      },
      "");
}

// Decimal seconds above 0 ("2", "6.5"), at most kMostSeconds.
const CLI::Validator kSeconds(
    [](std::string& value) -> std::string {
      double seconds = 0.0;
      const char* end = value.data() + value.size();
      const auto parsed = std::from_chars(value.data(), end, seconds);
      // from_chars alone would also read "1e3" or "inf"; IsDecimal keeps those out. "0.0" parses
      // but is not above 0, and "1000000" is the largest value taken.
      if (IsDecimal(value) && parsed.ec == std::errc() && parsed.ptr == end && seconds > 0.0 && seconds <= kMostSeconds) return {};
      // The limit is spelled out in this text, so a change of kMostSeconds has to be made here as
      // well.
      return engine::QuotedValue(value) + " is not a number of seconds above 0 and at most 1000000";
    },
    "SECONDS");

constexpr int kLargestSide = 8192;

// Digits only, no sign or space, 1 to kLargestSide; nullopt otherwise.
std::optional<int> SideOf(std::string_view digits) {
  int side = 0;
  const char* end = digits.data() + digits.size();
  const auto parsed = std::from_chars(digits.data(), end, side);
  // "8192" passes, "8193" and "0" fail the range, and a number too large for int fails through
  // parsed.ec.
  if (!AllDigits(digits) || parsed.ec != std::errc() || parsed.ptr != end || side < 1 || side > kLargestSide) return std::nullopt;
  return side;
}

// Reads the same table that ResolutionProblem checks against, so the help and the error text
// follow when a preset changes.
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
  // Splits at the first x: "1280x576" gives 1280 and 576, while "1280x576x2" leaves "576x2" as the
  // height, which SideOf refuses.
  const size_t x = text.find('x');
  const std::optional<int> width = x == std::string::npos ? std::nullopt : SideOf(std::string_view(text).substr(0, x));
  // The npos test matters here: npos + 1 wraps to 0, and the whole text would be read as the
  // height.
  const std::optional<int> height = x == std::string::npos ? std::nullopt : SideOf(std::string_view(text).substr(x + 1));
  if (!width || !height) {
    return engine::QuotedValue(text) + " is not WIDTHxHEIGHT with sides from 1 to " + std::to_string(kLargestSide) + " (e.g. 1280x576)";
  }
  const auto& presets = GameManager::kDefaultResos;
  // Only the width is tied to a preset; the height may be any side SideOf accepts.
  if (std::find(presets.begin(), presets.end(), *width) == presets.end()) {
    return engine::QuotedValue(text) + ": the width must be a resolution preset (" + PresetList() + ")";
  }
  // Written only on success, so a refused text leaves the caller's value as it was.
  parsed = Resolution{*width, *height};
  return {};
}

// Casts 0 to kQualityLevelCount - 1 to levels, so the enum has to stay numbered from 0 without
// gaps.
std::string QualityNames() {
  std::string names;
  for (int i = 0; i < engine::kQualityLevelCount; ++i) {
    if (!names.empty()) names += ", ";
    names += engine::QualityName(static_cast<engine::QualityLevel>(i));
  }
  return names;
}

// CLI11 hands an option the next word as its value even when that word is another option
// ("--report --autopilot" would write a file named --autopilot); refuse those, and empty
// values (--data-dir '' would otherwise mean the player's own store).
CLI::Validator PlainValue(const CLI::App& app) {
  return CLI::Validator(
      [&app](std::string& value) -> std::string {
        if (value.empty()) return "needs a value, not an empty one";
        // Cut at the equals sign so that "--seed=5" is recognised as --seed; without one, find
        // gives npos and the whole word is kept.
        const std::string name = value.substr(0, value.find('='));
        // Looked up when a value is checked, not when the validator is made, so options added
        // later are recognised too. The lambda holds app by reference and must not outlive it.
        if (app.get_option_no_throw(name) == nullptr) return {};
        return engine::QuotedValue(value) + " is an option, not a value";
      },
      "");
}

// Every option taking a value goes through here, so none can swallow the next option.
template <class T>
CLI::Option* AddValue(CLI::App& app, const std::string& name, T& target, const std::string& help) {
  // Returns the option so that callers can chain a check of their own after this one.
  return app.add_option(name, target, help)->check(PlainValue(app));
}

// The options are bound by reference: parsing writes straight into the caller's LaunchOptions,
// which therefore has to live until app.parse is done.
void AddOptions(CLI::App& app, LaunchOptions& options) {
  constexpr uint64_t kMostInt = std::numeric_limits<int>::max();
  app.add_flag("--headless", options.headless, "Run without window, sound or GL; fixed 1/60 s frames");
  AddValue(app, "--frames", options.frames, "Stop after N frames")->check(WholeNumber(1, kMostInt));
  AddValue(app, "--seconds", options.seconds, "Stop after T seconds of game time (or N frames, whichever comes first)")
      ->check(kSeconds);
  // The range is all of uint64_t: 18446744073709551615 is taken, one more overflows in from_chars
  // and is refused.
  AddValue(app, "--seed", options.seed, "Seed of the random source (same seed, same run)")
      ->check(WholeNumber(0, std::numeric_limits<uint64_t>::max()));
  AddValue(app, "--data-dir", options.dataDir, "Folder of the preference store (default: XDG data dir)");
  AddValue(app, "--stage", options.stage, "Stage to play, by name (default: the title in a window, MotorBay for a run)");
  AddValue(app, "--car", options.car, "Car to drive, by catalogue index (default: the stored choice)")
      ->check(WholeNumber(0, kMostInt));
  app.add_flag("--autopilot", options.autopilot, "Let the autopilot drive");
  AddValue(app, "--profile", options.profile,
           "How the autopilot drives: full (sees everything, reacts at once; the default) or human (looks less far, "
           "reacts late, steers less exactly)");
  app.add_flag("--unlock-all", options.unlockAll, "Play any stage, for testing and balancing; nothing is saved");
  AddValue(app, "--report", options.report, "Write the run report to FILE (headless: instead of printing it)");
  app.add_flag("--bench", options.bench,
               "Windowed autopilot run, by default at the lowest preset and quality; prints frame times");
  AddValue(app, "--scene", options.scene, "Open a scene: the game's (title, Title, MainMenu, a stage, ...) or the engine's (empty, demo)");
  AddValue(app, "--screenshot", options.screenshot, "Write the last frame to this PNG file (needs a window)");
  AddValue(app, "--services", options.services,
           "Leaderboards and achievements on a shared Redis server, redis://HOST:PORT (default: on this device)");
  AddValue(app, "--audio-out", options.audioOut, "Headless: write the run's mixed sound to this WAV file");
  // The text has to become a Resolution, so this does not go through AddValue and attaches
  // PlainValue itself. CLI11 runs the checks before the callback, which is why the callback can
  // ignore the returned reason: a bad text never gets that far.
  app.add_option_function<std::string>(
         "--resolution",
         [&options](const std::string& text) { ResolutionProblem(text, options.resolution); },
         "Window of WIDTHxHEIGHT pixels, drawn at the resolution preset of that width (" + PresetList() + ")")
      ->check(PlainValue(app))
      ->check(CLI::Validator(
          [](std::string& text) {
            std::optional<Resolution> parsed;
            return ResolutionProblem(text, parsed);
          },
          "WIDTHxHEIGHT"));
  // Built like --resolution: the check has already refused unknown names when the callback stores
  // the parsed level.
  app.add_option_function<std::string>(
         "--quality", [&options](const std::string& name) { options.quality = engine::ParseQualityName(name); },
         "Graphics quality level: " + QualityNames())
      ->check(PlainValue(app))
      ->check(CLI::Validator(
          [](std::string& name) -> std::string {
            if (engine::ParseQualityName(name)) return {};
            return engine::QuotedValue(name) + " is not a quality level (" + QualityNames() + ")";
          },
          "NAME"));
  AddValue(app, "--career", options.career,
           "Play a career of RUNS runs through the menus from the title (needs --headless and --autopilot); "
           "--report FILE takes its report")
      ->check(WholeNumber(1, 100000));
  AddValue(app, "--record", options.record, "Record the stage run to FILE, to play again with --replay");
  AddValue(app, "--replay", options.replay,
           "Play a recorded run again: headless it reports the same run, in a window it is there to watch");
  app.footer(kExitCodes);
}

// What only makes sense together; one line for the first thing that does not.
std::string Conflict(const LaunchOptions& options) {
  // ReplayConflict returns what has to be dropped, or nothing when there is no clash;
  // CareerConflict below is used the same way.
  if (const std::string decided = options.ReplayConflict(); !decided.empty()) {
    return "--replay plays the recording's own stage, car, seed and limits; drop " + decided;
  }
  if (!options.record.empty() && !options.scene.empty()) return "--record records a stage run, not a scene; drop --scene";
  if (const std::string decided = options.CareerConflict(); !decided.empty()) {
    return "--career plays from the title through the menus, choosing stages and cars itself; drop " + decided;
  }
  // The user hears one complaint at a time: --career alone is first told to add --headless and,
  // once that is there, --autopilot.
  if (options.career && !options.headless) return "--career plays headless; add --headless";
  if (options.career && !options.autopilot) return "--career needs --autopilot, which drives its runs";
  if (!options.profile.empty() && !options.autopilot) return "--profile says how the autopilot drives; add --autopilot";
  return {};
}

// CLI11 reads "-headless" as the short flags -h -e -a ..., and so prints the help. Options
// have two dashes; a word with one dash and more than one letter is a mistyped option.
std::string OneDashWord(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // "-h" is short enough to pass as a real flag, and "-6.5" passes as a number, so the option's
    // own check can refuse it with a fitting reason. Values are scanned like options, so a file
    // name such as -run.json is refused too.
    if (word.size() > 2 && word[0] == '-' && word[1] != '-' && !IsDecimal(word.substr(1))) return std::string(word);
  }
  return {};
}

// Lengths the command line leaves open.
void SettleLimits(LaunchOptions& options) {
  // A length the user gave stands, in frames or in seconds. Otherwise "--headless --scene demo"
  // gets 60 frames, while "--scene demo" in a window is left without a limit.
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
  // Set up front so that the error returns below need not touch it; only help and version change
  // it. It still holds kUsage when options are returned, so read it only when nothing is.
  exitCode = ExitCode::kUsage;
  // Has to come before app.parse, which would answer such a word itself, with the help.
  if (const std::string word = OneDashWord(argc, argv); !word.empty()) {
    PrintErrorLine(engine::QuotedValue(word) + " has one dash; options have two, as in " + engine::QuotedValue("-" + word) +
                   " (see --help)");
    return std::nullopt;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so it is caught first; the other way round --help would
    // end as a usage error.
    std::printf("%s", app.help().c_str());
    exitCode = ExitCode::kDone;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    PrintErrorLine(std::string(e.what()) + " (see --help)");
    return std::nullopt;
  }
  if (const std::string windowOnly = options.WindowOnlyOption(); options.headless && !windowOnly.empty()) {
    PrintErrorLine(windowOnly + " needs a window; drop --headless (see --help)");
    return std::nullopt;
  }
  if (const std::string conflict = Conflict(options); !conflict.empty()) {
    PrintErrorLine(conflict + " (see --help)");
    return std::nullopt;
  }
  if (!options.audioOut.empty() && !options.headless) {
    PrintErrorLine("--audio-out records a headless run; add --headless (see --help)");
    return std::nullopt;
  }
  // Looked at after the checks, so a command line that breaks one of them fails with kUsage even
  // if it also asks for the version.
  if (showVersion) {
    std::printf("strada %s\n", STRADA_VERSION);
    exitCode = ExitCode::kDone;
    return std::nullopt;
  }
  // Runs last so that the conflict checks see only the lengths the user typed, not these defaults.
  SettleLimits(options);
  return options;
}
