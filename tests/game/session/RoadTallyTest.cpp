// The run report's road fields, from whole autopilot runs of the stages that carry each thing.
#include <gtest/gtest.h>

#include "game/session/StageRun.h"
#include "support/TempDir.h"

namespace {

// Plays one autopilot run and returns its report, whose counts the test holds against what each
// stage carries. Every call gets its own temporary store, so no progress passes from run to run,
// and unlockAll opens stages a new store does not own. A failed run is noted as a test failure and
// gives an empty report.
RunReport RunOf(const char* stage, uint64_t seed, float seconds) {
  TempDir dir;
  StageRunOptions options;
  options.stage = stage;
  options.seed = seed;
  options.seconds = seconds;
  options.autopilot = true;
  options.unlockAll = true;
  options.dataDir = dir.path();
  RunError error;
  const auto result = StageRun::Run(options, error);
  EXPECT_TRUE(result) << error.message;
  return result ? result->report : RunReport{};
}

TEST(RoadTallyTest, TheReportCountsTheRoadsGatesDiamondsBarrelsAndCrossingCars) {
  int diamondRuns = 0;
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    const RunReport motorBay = RunOf("MotorBay", seed, 25.0f);
    EXPECT_GE(motorBay.timeGatesPassed, 1) << "a gate every 420 m, the autopilot through most";
    EXPECT_LE(motorBay.diamondsCollected, 1) << "one diamond a run";
    // Each run adds 0 or 1, so the sum is the number of runs with a diamond: 1, 0, 1 gives 2. One
    // seed may miss it, but not all three.
    diamondRuns += motorBay.diamondsCollected;
    EXPECT_EQ(motorBay.barrelsDodged + motorBay.barrelsHit, 0) << "no helicopter over MotorBay";
    EXPECT_EQ(motorBay.crossingCarsMet, 0);
  }
  EXPECT_GE(diamondRuns, 1) << "the autopilot goes for the diamond";

  const RunReport chase = RunOf("ChopperChase", 1, 25.0f);
  EXPECT_GE(chase.barrelsDodged + chase.barrelsHit, 3) << "the helicopter's first burst is five barrels";

  const RunReport city = RunOf("AsaDistrict", 1, 20.0f);
  EXPECT_GE(city.crossingCarsMet, 1) << "junctions come every few hundred metres";
}

}  // namespace
