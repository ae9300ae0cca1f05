#include <cstdlib>

#include "CommandLine.h"
#include "GameWindow.h"
#include "RunHarness.h"
#include "SceneRunner.h"
#include "engine/core/AppIdentity.h"
#include "game/core/utils/StradaIdentity.h"

namespace {
bool DisplayAvailable() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }
}  // namespace

int main(int argc, char** argv) {
  engine::AppIdentity::Set(StradaIdentity());
  int exitCode = 0;
  auto options = ParseCommandLine(argc, argv, exitCode);
  if (!options) return exitCode;
  if (!options->scene.empty()) return RunScene(*options);
  if (options->headless) return RunHarness(*options);
  if (!DisplayAvailable()) {
    options->autopilot = true;  // nobody to drive: the autopilot plays and the report is printed
    return RunHarness(*options);
  }
  return RunGameWindow(*options);
}
