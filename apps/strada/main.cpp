#include <cstdio>
#include <cstdlib>
#include <string>

#include "CareerLauncher.h"
#include "CommandLine.h"
#include "ErrorLine.h"
#include "ExitCode.h"
#include "ReplayLauncher.h"
#include "SceneLauncher.h"
#include "StageLauncher.h"
#include "engine/core/AppIdentity.h"
#include "game/core/utils/StradaIdentity.h"

namespace {

bool DisplayAvailable() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// What only a window can show is refused with one line; a plain run falls back to the
// headless autopilot with a note.
int LaunchWithoutDisplay(const LaunchOptions& options) {
  const std::string needs = options.scene.empty() ? options.WindowOnlyOption() : "--scene " + options.scene;
  if (needs.empty() && !options.replay.empty()) return LaunchHeadlessReplay(options, "no display");
  if (needs.empty()) return LaunchHeadlessAutopilot(options, "no display");
  PrintErrorLine(needs + " needs a display and there is none (DISPLAY and WAYLAND_DISPLAY are unset); run it under xvfb-run" +
                 (options.scene.empty() ? "" : ", or add --headless to run it without one"));
  return ExitCode::kFailed;
}

int Launch(const LaunchOptions& options) {
  if (!options.headless && !DisplayAvailable()) return LaunchWithoutDisplay(options);
  if (!options.scene.empty()) return LaunchScene(options);
  if (!options.replay.empty()) return LaunchReplay(options);
  if (options.career) return LaunchCareer(options);
  if (options.OpensTheTitle()) return LaunchGame(options);
  return LaunchStage(options);
}

}  // namespace

int main(int argc, char** argv) {
  engine::AppIdentity::Set(StradaIdentity());
  int exitCode = ExitCode::kDone;
  const auto options = ParseCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  // The launchers report every failure they know of; anything else still ends in one line.
  try {
    return Launch(*options);
  } catch (const std::exception& e) {
    PrintErrorLine(e.what());
    return ExitCode::kFailed;
  }
}
