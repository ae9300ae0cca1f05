/*
 * Starts the executable with --scene and checks its exit code and output: known scenes run
 * headless for the requested frames and report that count, while an unknown scene or a window-only
 * option gets exit code 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/RunStrada.h"

namespace {

TEST(SceneOptions, HeadlessDemoSceneRunsItsFrames) {
  const StradaRun r = RunStrada("--headless --scene demo --frames 30");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Matches the report as text, so the space after the colon matters.
  EXPECT_NE(r.out.find("\"frames\": 30"), std::string::npos) << r.out;
}

TEST(SceneOptions, TheGamesScenesOpenByName) {
  // Upper and lower case are kept apart: "title" and "Title" are both listed.
  for (const char* scene : {"title", "agreement", "Title", "MainMenu", "confirmExit", "MotorBay"}) {
    SCOPED_TRACE(scene);
    const StradaRun r = RunStrada(std::string("--headless --scene ") + scene + " --frames 30");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"frames\": 30"), std::string::npos) << r.out;
  }
}

TEST(SceneOptions, UnknownSceneOrHeadlessScreenshotAreRefusedWithExitCode2) {
  const StradaRun unknown = RunStrada("--headless --scene nowhere --frames 1");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("unknown scene 'nowhere'"), std::string::npos) << unknown.err;
  EXPECT_NE(unknown.err.find("demo"), std::string::npos) << "names the scenes there are";
  EXPECT_NE(unknown.err.find("MainMenu"), std::string::npos) << "the game's too";
  for (const std::string windowOnly : {"--screenshot out.png", "--bench"}) {
    const StradaRun refused = RunStrada("--headless " + windowOnly);
    EXPECT_EQ(refused.exitCode, 2) << windowOnly;
    // Cuts the file name off; "--bench" has no space, so find gives npos and substr keeps it
    // whole.
    const std::string option = windowOnly.substr(0, windowOnly.find(' '));
    EXPECT_NE(refused.err.find(option + " needs a window"), std::string::npos) << refused.err;
  }
}

}  // namespace
