// Windowed screenshot runs under a virtual X server. The rest of the suite runs beside this
// test, so the machine is under load, as it was when a shot went missing because the last
// frame was guessed from the length of the one before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunStrada.h"
#include "support/TempDir.h"

namespace {

bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

bool IsPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char signature[8] = {};
  in.read(signature, sizeof signature);
  return in && std::string(signature + 1, 3) == "PNG";
}

TEST(ScreenshotRuns, TwentyWindowedRunsInARowAllWriteTheirPicture) {
  if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (scripts/deps.sh installs it); windowed screenshots not checked";
  const TempDir work;
  const std::string xvfb = kVideoLeaksUnchecked + " xvfb-run -a -s '-screen 0 1280x720x24'";
  for (int i = 0; i < 20; ++i) {
    // Both limits: --frames counts frames, --seconds game time (three frames of 1/60 s).
    const std::string limit = i % 2 ? "--frames 3" : "--seconds 0.05";
    const std::filesystem::path shot = work.path() / ("shot" + std::to_string(i) + ".png");
    const StradaRun run = RunStrada("--stage MotorBay --autopilot " + limit + " --screenshot " + shot.string(), xvfb);
    EXPECT_EQ(run.exitCode, 0) << "run " << i << ": " << run.err;
    EXPECT_TRUE(IsPng(shot)) << "run " << i << " (" << limit << ") wrote no picture: " << run.err;
  }
  const std::filesystem::path demo = work.path() / "demo.png";
  const StradaRun scene = RunStrada("--scene demo --screenshot " + demo.string(), xvfb);
  EXPECT_EQ(scene.exitCode, 0) << scene.err;
  EXPECT_TRUE(IsPng(demo)) << "the engine scene writes its picture too: " << scene.err;
}

}  // namespace
