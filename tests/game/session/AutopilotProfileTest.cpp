// The autopilot's profiles: the human-like one drives differently from the full one, and, like
// it, the same way for the same seed; a human-like run replays exactly; unknown names are bad
// input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Resources.h"
#include "game/session/AssetFingerprint.h"
#include "game/session/BuildIdentity.h"
#include "game/session/ReplayFile.h"
#include "game/session/StageRun.h"
#include "support/RunStrada.h"
#include "support/TempDir.h"

namespace {

// Shared setup for the profile tests. Stage, length and autopilot are fixed, so two runs can
// differ only in profile, seed and data directory.
StageRunOptions Drive(const TempDir& data, const std::string& profile, uint64_t seed) {
  StageRunOptions options;
  options.stage = "MotorBay";
  options.seed = seed;
  options.seconds = 30.0;
  options.autopilot = true;
  options.profile = profile;
  options.dataDir = data.path();
  return options;
}

TEST(AutopilotProfileTest, TheHumanLikeDriverIsItsOwnAndTheSameForTheSameSeed) {
  // A directory for each run keeps coins or scores stored by one from becoming the starting state
  // of the next.
  const TempDir a, b, c;
  RunError error;
  const auto human = StageRun::Run(Drive(a, "human", 6), error);
  ASSERT_TRUE(human) << error.message;
  const auto again = StageRun::Run(Drive(b, "human", 6), error);
  ASSERT_TRUE(again) << error.message;
  const auto full = StageRun::Run(Drive(c, "full", 6), error);
  ASSERT_TRUE(full) << error.message;
  EXPECT_EQ(human->report.DeterministicPart(), again->report.DeterministicPart());
  // Stage and seed match here, so a difference in the reports is put down to the profile.
  EXPECT_NE(human->report.DeterministicPart(), full->report.DeterministicPart());
}

TEST(AutopilotProfileTest, AHumanLikeRunReplaysExactly) {
  const TempDir data, work;
  RunError error;
  StageRunOptions recorded = Drive(data, "human", 2);
  recorded.record = work.path() / "human.replay";
  const auto original = StageRun::Run(recorded, error);
  ASSERT_TRUE(original) << error.message;
  std::string refused;
  auto replay = ReplayFile::Read(recorded.record, BuildIdentity::Text(), AssetFingerprint::Of(engine::Resources::DefaultAssetDir()),
                                 refused);
  ASSERT_TRUE(replay) << refused;
  EXPECT_EQ(replay->setup.driver, "autopilot human");
  StageRunOptions again;
  // Only a pointer into the optional is passed, so `replay` must outlive the run. Stage, seed and
  // profile are left unset here because the recording supplies the setup.
  again.replay = &*replay;
  const auto replayed = StageRun::Run(again, error);
  ASSERT_TRUE(replayed) << error.message;
  EXPECT_EQ(replayed->report.DeterministicPart(), original->report.DeterministicPart());
}

TEST(AutopilotProfileTest, AnUnknownProfileOrOneWithoutTheAutopilotIsOneLineAndExitCode2) {
  // The cases are an unknown name on a single run, a known name without the autopilot, and an
  // unknown name on a two-run career.
  for (const char* arguments : {"--headless --autopilot --profile robot", "--headless --profile human",
                                "--headless --career 2 --autopilot --profile robot"}) {
    SCOPED_TRACE(arguments);
    const StradaRun run = RunStrada(arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    // Counting newlines pins the message to one terminated line: a second line of output, or a
    // missing final newline, fails.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

}  // namespace
