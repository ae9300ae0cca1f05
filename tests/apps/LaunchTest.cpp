// The executable as a player starts it: what the command line refuses, and what happens where
// there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunStrada.h"
#include "support/TempDir.h"

namespace {

int LinesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The lines strada itself writes, not those of the libraries it tries.
int StradaLinesOf(const std::string& text) {
  std::istringstream in(text);
  int lines = 0;
  for (std::string line; std::getline(in, line);) lines += line.rfind("strada:", 0) == 0;
  return lines;
}

// CLI11 would give an option the next word even when it is another option.
TEST(CommandLine, AnOptionNameIsNeverTakenAsAValue) {
  const TempDir work;
  for (const char* option : {"--frames", "--seconds", "--seed", "--stage", "--car", "--report", "--scene", "--screenshot",
                             "--data-dir", "--services"}) {
    SCOPED_TRACE(option);
    const StradaRun run = RunStrada(std::string("--headless ") + option + " --autopilot", {}, work.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("'--autopilot' is an option, not a value"), std::string::npos) << run.err;
    EXPECT_EQ(LinesOf(run.err), 1) << run.err;
  }
  const StradaRun help = RunStrada("--headless --report -h", {}, work.path());
  EXPECT_EQ(help.exitCode, 2) << "a short option is no file name either";
  EXPECT_TRUE(std::filesystem::is_empty(work.path())) << "no file was written under an option's name";
}

TEST(CommandLine, AServicesAddressThatIsNotRedisIsOneLineAndExitCodeTwo) {
  const TempDir work;
  const StradaRun run = RunStrada("--headless --seconds 1 --services http://127.0.0.1:6379",
                                  {}, work.path());
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_NE(run.err.find("--services: expected redis://HOST:PORT"), std::string::npos) << run.err;
  EXPECT_EQ(StradaLinesOf(run.err), 1) << run.err;
}

// No display at all, or one named that does not answer (SDL would then draw off screen).
const std::string kSilentDisplay = kVideoLeaksUnchecked + " env -u WAYLAND_DISPLAY DISPLAY=:4711";

struct NoDisplayCase {
  std::string name;
  std::string display;  // the shell prefix that takes the display away
  std::string arguments;
  int exitCode;
  std::string says;  // the one line on stderr
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, SaysWhatItDoesInOneLine) {
  const NoDisplayCase& param = GetParam();
  const TempDir work;
  const StradaRun run = RunStrada(param.arguments, param.display, work.path());
  EXPECT_EQ(run.exitCode, param.exitCode) << run.err;
  EXPECT_NE(run.err.find(param.says), std::string::npos) << run.err;
  EXPECT_EQ(StradaLinesOf(run.err), 1) << run.err;
  EXPECT_FALSE(std::filesystem::exists(work.path() / "shot.png")) << "nothing pretends to have been shown";
  if (param.exitCode == 0) {
    EXPECT_EQ(nlohmann::json::parse(run.out)["ended"], "seconds") << "the report is printed: " << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Launch, NoDisplayTest,
    ::testing::Values(
        NoDisplayCase{"SceneIsRefused", kNoDisplay, "--scene demo --frames 3", 1, "--scene demo needs a display"},
        NoDisplayCase{"ScreenshotIsRefused", kNoDisplay, "--screenshot shot.png", 1, "--screenshot needs a display"},
        NoDisplayCase{"BenchIsRefused", kNoDisplay, "--bench --seconds 1", 1, "--bench needs a display"},
        NoDisplayCase{"PlayFallsBackToTheHeadlessAutopilot", kNoDisplay, "--seconds 1", 0,
                      "no display: running the headless autopilot"},
        NoDisplayCase{"SceneOnASilentDisplayIsRefused", kSilentDisplay, "--scene demo --frames 3", 1,
                      "--scene demo needs a window"},
        NoDisplayCase{"ScreenshotOnASilentDisplayIsRefused", kSilentDisplay, "--screenshot shot.png", 1,
                      "--screenshot needs a window"},
        NoDisplayCase{"PlayOnASilentDisplayFallsBackToTheHeadlessAutopilot", kSilentDisplay, "--seconds 1", 0,
                      "running the headless autopilot"}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& info) { return info.param.name; });

}  // namespace
