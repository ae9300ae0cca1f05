#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/session/StageRun.h"
#include "support/RunStrada.h"
#include "support/TempDir.h"

namespace {

StageRunOptions Options(const TempDir& dir, uint64_t seed, double seconds) {
  StageRunOptions options;
  options.stage = "MotorBay";
  options.seed = seed;
  options.seconds = seconds;
  options.autopilot = true;
  options.dataDir = dir.path();
  return options;
}

// An autopilot run of any stage, owned or not.
StageRunResult PlayAnyStage(const std::string& stage, uint64_t seed, double seconds) {
  TempDir dir;
  RunError error;
  StageRunOptions options = Options(dir, seed, seconds);
  options.stage = stage;
  options.unlockAll = true;
  std::optional<StageRunResult> result = StageRun::Run(options, error);
  EXPECT_TRUE(result) << error.message;
  return result ? std::move(*result) : StageRunResult{};
}

TEST(StageRunTest, TheSameSeedGivesTheSameReport) {
  TempDir first, second;
  RunError error;
  const auto a = StageRun::Run(Options(first, 3, 25.0), error);
  ASSERT_TRUE(a) << error.message;
  const auto b = StageRun::Run(Options(second, 3, 25.0), error);
  ASSERT_TRUE(b) << error.message;
  EXPECT_EQ(a->report.DeterministicPart(), b->report.DeterministicPart());
  EXPECT_GT(a->report.distance, 0.2f);
  EXPECT_GT(a->report.frames, 300);
}

TEST(StageRunTest, UnknownStagesAndCarsAreRefusedAsBadInput) {
  TempDir dir;
  RunError error;
  StageRunOptions options = Options(dir, 1, 1.0);
  options.stage = "MoonBase";
  EXPECT_FALSE(StageRun::Run(options, error));
  EXPECT_TRUE(error.badInput);
  EXPECT_NE(error.message.find("MoonBase"), std::string::npos);
  options.stage = "MotorBay";
  options.car = 99;
  EXPECT_FALSE(StageRun::Run(options, error));
  EXPECT_TRUE(error.badInput);
  EXPECT_EQ(error.message.rfind("no car 99", 0), 0u) << error.message;
}

TEST(RunHarnessTest, BadValuesGetOneLineAndExitCode2) {
  for (const char* arguments : {"--headless --stage Atlantis", "--headless --car 42", "--headless --car -1",
                                "--headless --seconds -3", "--headless --seed x", "--audio-out run.wav"}) {
    SCOPED_TRACE(arguments);
    const StradaRun run = RunStrada(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

// --frames and --seconds end a harness run, whichever comes first, and the report counts the
// frames that ran.
TEST(RunHarnessTest, FramesAndSecondsEndTheRunWhicheverComesFirst) {
  struct Case {
    const char* limits;
    int frames;
    const char* ended;
  };
  for (const Case& c : {Case{"--frames 600", 600, "frames"}, Case{"--seconds 6", 360, "seconds"},
                        Case{"--frames 100 --seconds 6", 100, "frames"}, Case{"--frames 600 --seconds 2", 120, "seconds"}}) {
    SCOPED_TRACE(c.limits);
    const StradaRun run = RunStrada(std::string("--headless --stage MotorBay --autopilot ") + c.limits);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["frames"], c.frames);
    EXPECT_EQ(report["ended"], c.ended);
    EXPECT_NEAR(report["simulated_seconds"].get<double>(), c.frames / 60.0, 1e-4);
  }
}

TEST(RunHarnessTest, WritesTheReportFile) {
  TempDir dir;
  const std::filesystem::path report = dir.path() / "run.json";
  const StradaRun run = RunStrada("--headless --stage SunnyCoast --unlock-all --seconds 6 --seed 4 --report " + report.string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::ifstream in(report);
  const nlohmann::json json = nlohmann::json::parse(in);
  EXPECT_EQ(json["stage"], "SunnyCoast");
  EXPECT_EQ(json["seed"], 4);
  EXPECT_EQ(json["ended"], "seconds");
  for (const char* field : {"score", "distance_km", "near_misses", "police_near_misses", "boost_seconds",
                            "opposite_side_seconds", "wrecks", "wrecked_police", "longest_boost", "run_time", "frames",
                            "simulated_seconds", "wall_seconds", "car", "coins_collected", "diamonds_collected",
                            "time_gates_passed", "golden_car_spawned", "golden_car_wrecked", "obstacles_hit",
                            "barrels_dodged", "barrels_hit", "lightning_strikes_near", "crossing_cars_met"}) {
    EXPECT_TRUE(json.contains(field)) << field;
  }
}

TEST(RunHarnessTest, RecordsTheRunsSoundToAWavFile) {
  TempDir dir;
  const std::filesystem::path wav = dir.path() / "run.wav";
  const StradaRun recorded = RunStrada("--headless --seconds 3 --seed 4 --audio-out " + wav.string());
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  const std::shared_ptr<engine::AudioClip> sound = engine::AudioClip::LoadWav(wav);
  EXPECT_EQ(sound->channels(), 2);
  EXPECT_EQ(sound->sampleRate(), 44100);
  EXPECT_NEAR(sound->length(), 3.0f, 0.05f);
  const auto loud = std::count_if(sound->samples().begin(), sound->samples().end(), [](int16_t s) { return std::abs(s) > 300; });
  EXPECT_GT(loud, static_cast<long>(sound->samples().size() / 10)) << "the radio and the engines are heard";

  // Like a report that cannot be written, a recording that cannot be is a one-line failure.
  const StradaRun refused = RunStrada("--headless --seconds 1 --audio-out " + (dir.path() / "none" / "run.wav").string());
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
  EXPECT_NE(refused.err.find("run.wav"), std::string::npos) << refused.err;
}

}  // namespace

// Eight whole runs: in most the autopilot reaches the end of its time without crashing, and on
// the way it passes traffic close enough for near misses and wrecks traffic in a super boost.
TEST(StageRunTest, TheAutopilotSurvivesScoresNearMissesAndRamsInBoost) {
  int survived = 0;
  int withNearMisses = 0;
  int withWrecks = 0;
  constexpr int kSeeds = 8;
  constexpr double kLongestRun = 150.0;  // seconds; wrecks win time, so a run could go on and on
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    TempDir dir;
    RunError error;
    const auto result = StageRun::Run(Options(dir, seed, kLongestRun), error);
    ASSERT_TRUE(result) << error.message;
    survived += result->report.ended != "crash";
    withNearMisses += result->report.nearMisses > 0;
    withWrecks += result->report.wrecks > 0;
  }
  EXPECT_GE(survived, 6);
  EXPECT_GE(withNearMisses, 7);
  EXPECT_GE(withWrecks, 6);
}

// The run harness plays each stage with its own values: oncoming traffic on a two-way stage
// (the autopilot spends time on the oncoming side in most seeds), a goal on a race stage.
// On a two-way road the autopilot keeps to its own side: oncoming cars come out of the distance
// it cannot see at twice the speed (the report's oncoming seconds are counted by the player
// handler, tested there).
TEST(StageRunTest, TheAutopilotKeepsToItsSideOfATwoWayRoadAndRaceStagesEndAtTheGoal) {
  float oncomingSeconds = 0.0f, seconds = 0.0f;
  constexpr int kSeeds = 5;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    const RunReport report = PlayAnyStage("TsukiHighway", seed, 20.0).report;
    oncomingSeconds += report.oppositeSideSeconds;
    seconds += report.runTime;
  }
  EXPECT_GT(seconds, 40.0f);
  EXPECT_LT(oncomingSeconds, 0.05f * seconds);

  // The helicopter's barrels and the traffic end many runs early, so the first seed that
  // comes through shows the goal.
  bool reachedGoal = false;
  for (uint64_t seed = 1; seed <= 12 && !reachedGoal; ++seed) {
    const RunReport report = PlayAnyStage("ChopperChase", seed, 150.0).report;
    reachedGoal = report.ended == "goal";
    if (reachedGoal) {
      EXPECT_GT(report.distance, 2.99f);
    } else {
      EXPECT_LT(report.distance, 3.0f) << "a run that passed the goal line ended there";
    }
  }
  EXPECT_TRUE(reachedGoal);
}

TEST(StageRunTest, AStageNotOwnedIsRefused) {
  TempDir dir;
  RunError error;
  StageRunOptions options = Options(dir, 1, 1.0);
  options.stage = "NeonDaze";
  EXPECT_FALSE(StageRun::Run(options, error));
  EXPECT_TRUE(error.badInput);
  EXPECT_NE(error.message.find("not owned"), std::string::npos) << error.message;
}
