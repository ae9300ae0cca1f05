#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/TempDir.h"

namespace {

struct Result {
  int exitCode;
  std::string output;  // stdout and stderr
};

// Each run gets its own data directory: the store refuses a second process on one.
Result RunStrada(const std::string& args) {
  const TempDir dataDir;
  const std::string command =
      std::string(STRADA_EXECUTABLE) + " --data-dir '" + dataDir.path().string() + "' " + args + " 2>&1";
  Result result{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(SceneOptions, HeadlessDemoSceneRunsItsFrames) {
  const Result r = RunStrada("--headless --scene demo --frames 30");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("\"frames\": 30"), std::string::npos) << r.output;
}

TEST(SceneOptions, UnknownSceneOrHeadlessScreenshotAreRefusedWithExitCode2) {
  const Result unknown = RunStrada("--headless --scene nowhere --frames 1");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.output.find("unknown scene 'nowhere'"), std::string::npos) << unknown.output;
  EXPECT_NE(unknown.output.find("demo"), std::string::npos) << "names the scenes there are";
  const Result shot = RunStrada("--headless --screenshot out.png");
  EXPECT_EQ(shot.exitCode, 2);
  EXPECT_NE(shot.output.find("--screenshot needs a window"), std::string::npos) << shot.output;
}

}  // namespace
