// Windowed screenshot runs under a virtual X server. The rest of the suite runs beside this
// test, so the machine is under load, as it was when a shot went missing because the last
// frame was guessed from the length of the one before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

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
  // With the leak check of the sanitized build on, as for every other run.
  const std::string xvfb = "xvfb-run -a -s '-screen 0 1280x720x24'";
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

// Width and height from the PNG header; zero when the file is no PNG.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
  if (!IsPng(file)) return {0, 0};
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  const auto word = [&header](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {word(16), word(20)};
}

TEST(ScreenshotRuns, TheChosenResolutionSizesTheWindowAndTheBenchReportsItsFrames) {
  if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (scripts/deps.sh installs it); windowed runs not checked";
  const TempDir work;
  const std::string xvfb = "xvfb-run -a -s '-screen 0 1280x720x24'";
  const std::filesystem::path shot = work.path() / "shot.png";
  const StradaRun run = RunStrada("--autopilot --frames 3 --resolution 848x382 --quality high --screenshot " + shot.string(), xvfb);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(PngSize(shot), std::make_pair(848, 382)) << run.err;
  const StradaRun bench = RunStrada("--bench --seconds 0.5 --resolution 1280x576 --quality Medium", xvfb);
  EXPECT_EQ(bench.exitCode, 0) << bench.err;
  EXPECT_NE(bench.out.find("\"median_frame_ms\""), std::string::npos) << bench.out;
}

}  // namespace
