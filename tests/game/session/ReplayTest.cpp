// Recorded runs: a replay plays the same run again from the store it started from, whatever the
// frames' lengths were; a file changed by hand, from another build or with other game data is
// refused in one line with its exit code, and never touches the player's store.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "game/session/AssetFingerprint.h"
#include "game/session/BuildIdentity.h"
#include "game/session/ReplayFile.h"
#include "game/session/StageRun.h"
#include "support/RunStrada.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// The first test records a run in this process and hands the parsed file back as the options of a
// second run, then compares reports and store bytes. The others start the executable through
// RunStrada and judge it by exit code, error text and report files. The refusal cases share one
// good recording, made once for the suite: each case loads it, edits the JSON in memory, settles
// the checksum and saves the result under another name, so the good file stays as it was.
constexpr int kRefused = 3;  // the executable's exit code for a replay it will not play

// The run's length is left at its default; the caller checks report.bank to know that the run came
// to its own end.
StageRunOptions AutopilotRun(const TempDir& data, uint64_t seed) {
  StageRunOptions options;
  options.stage = "MotorBay";
  options.seed = seed;
  options.autopilot = true;
  options.dataDir = data.path();
  return options;
}

// Hands over this process's own build text and asset fingerprint, so a recording comes back only
// if both agree with it. On failure the result is empty and error holds the reason.
std::optional<ReplayFile> ReadBack(const std::filesystem::path& file, std::string& error) {
  return ReplayFile::Read(file, BuildIdentity::Text(), AssetFingerprint::Of(engine::Resources::DefaultAssetDir()), error);
}

// A missing or malformed file makes parse throw, which fails the test there instead of letting two
// empty values compare equal.
json Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// The temporary stream closes at the end of the statement, so the whole text is on disk before the
// caller starts the executable on it.
void Save(const std::filesystem::path& file, const json& content) { std::ofstream(file) << content.dump(); }

// An event put before all the recorded ones, so only its own fault shows.
void First(json& file, const json& event) { file["events"].insert(file["events"].begin(), event); }

// The player has a history (coins, a best score, a level), so the replay must start from the
// store as it was, not from a fresh one; and it leaves the player's store as it found it.
TEST(ReplayTest, ARecordedRunReplaysToTheSameReportAndLeavesThePlayersStoreAlone) {
  const TempDir data, work;
  RunError error;
  // This run exists to leave coins in the store; the recorded run below must start from them.
  ASSERT_TRUE(StageRun::Run(AutopilotRun(data, 4), error)) << error.message;
  StageRunOptions recorded = AutopilotRun(data, 5);
  recorded.record = work.path() / "run.replay";
  const auto original = StageRun::Run(recorded, error);
  ASSERT_TRUE(original) << error.message;
  ASSERT_TRUE(original->report.bank) << "the run ended and was banked";
  // With 100 coins from before and 40 banked now, 140 > 40 holds; on a fresh store it would be 40
  // > 40 and fail.
  EXPECT_GT(original->report.bank->currency, original->report.bank->coinsBanked) << "it banked onto earlier coins";

  std::string refused;
  std::optional<ReplayFile> replay = ReadBack(recorded.record, refused);
  ASSERT_TRUE(replay) << refused;
  EXPECT_EQ(replay->setup.driver, "autopilot full");
  EXPECT_EQ(replay->report, original->report.DeterministicPart());
  // The bytes are taken after both runs have written and before the replay starts, so a difference
  // later can only come from the replay.
  std::ifstream storeFile(data.path() / "prefs.sqlite", std::ios::binary);
  const std::string storeBefore((std::istreambuf_iterator<char>(storeFile)), {});

  StageRunOptions again;
  // Only a pointer is given, so the optional must outlive the run. The run moves this same
  // object's tape forward, which is why finished() can be asked of it afterwards. Stage, seed and
  // data directory are not set here; the recording supplies the run.
  again.replay = &*replay;
  const auto replayed = StageRun::Run(again, error);
  ASSERT_TRUE(replayed) << error.message;
  EXPECT_EQ(replayed->report.DeterministicPart(), original->report.DeterministicPart());
  // Equal reports alone would not show that the recorded input was used up to its end.
  EXPECT_TRUE(replay->tape.finished());
  std::ifstream storeAfter(data.path() / "prefs.sqlite", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(storeAfter)), {}), storeBefore);
}

// In a window frames last what the wall clock says; the tape keeps each length, so the same
// run plays again headless, and the watcher's own keys never reach a replay in a window.
TEST(ReplayTest, AWindowedRecordingWithItsOwnFrameLengthsReplaysHeadless) {
  const TempDir work;
  const std::string display = "xvfb-run -a -s '-screen 0 1280x720x24'";
  // The file names are relative and land in the directory given as the last argument, where Load
  // looks for them.
  const StradaRun recorded = RunStrada("--stage MotorBay --autopilot --seconds 8 --seed 2 --record run.replay --report a.json", display,
                                       work.path());
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  const json file = Load(work.path() / "run.replay");
  // Each entry pairs a number of frames with their length, so a run at one fixed length would need
  // a single entry; more than ten shows that the lengths really varied.
  EXPECT_GT(file["frames"].size(), 10u) << "frames of many lengths, in runs of equal ones";
  const StradaRun replayed = RunStrada("--headless --replay run.replay --report b.json", {}, work.path());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  json a = Load(work.path() / "a.json"), b = Load(work.path() / "b.json");
  // This field is real time and differs from run to run; with it gone, the rest must match
  // exactly.
  a.erase("wall_seconds");
  b.erase("wall_seconds");
  EXPECT_EQ(a, b);
  const StradaRun watched = RunStrada("--replay run.replay --report c.json", display, work.path());
  ASSERT_EQ(watched.exitCode, 0) << watched.err;
  json c = Load(work.path() / "c.json");
  c.erase("wall_seconds");
  EXPECT_EQ(a, c);
}

// What becomes of the checksum after the change: made anew (as by a build that wrote the file),
// kept as it was (as after a change by hand), or dropped.
enum class Checksum { Recomputed, Kept, Dropped };

// The change gets the JSON with its checksum already taken out, and says is a piece of text that
// must appear in the error output.
struct RefusalCase {
  std::string name;
  std::function<void(json&)> change;
  Checksum checksum;
  std::string says;
};

// GoogleTest finds this by argument type and prints the case's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class ReplayRefusalTest : public ::testing::TestWithParam<RefusalCase> {
 protected:
  // Runs once before the first case, since recording for each case would be slow. The directory is
  // held by a static pointer because no fixture object exists yet, and it lives until
  // TearDownTestSuite deletes it.
  static void SetUpTestSuite() {
    work_ = new TempDir;
    const StradaRun run = RunStrada("--headless --stage MotorBay --autopilot --seconds 3 --record good.replay", {}, work_->path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  static void TearDownTestSuite() { delete work_; }
  static TempDir* work_;
};

TempDir* ReplayRefusalTest::work_ = nullptr;

TEST_P(ReplayRefusalTest, IsOneLineWithTheExitCodeAndPlaysNothing) {
  const RefusalCase& param = GetParam();
  json content = Load(work_->path() / "good.replay");
  // The conversion copies the text, so it survives the erase on the next line.
  const std::string checksum = content["checksum"];
  content.erase("checksum");
  param.change(content);
  // A recomputed checksum fits the changed content, so the refusal must come from the case's own
  // fault. A kept one no longer fits an edited file, and a dropped one leaves the field out
  // altogether.
  if (param.checksum != Checksum::Dropped) {
    content["checksum"] = param.checksum == Checksum::Kept ? checksum : ReplayFile::ChecksumOf(content);
  }
  Save(work_->path() / "bad.replay", content);
  const StradaRun run = RunStrada("--headless --replay bad.replay", {}, work_->path());
  EXPECT_EQ(run.exitCode, kRefused) << run.err;
  EXPECT_NE(run.err.find(param.says), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_TRUE(run.out.empty()) << "no report of a run that did not play";
}

// The paths in the expected texts follow from where a change is made: First puts its event at
// index 0 and the key is the third element, hence 'events[0][2]'. The last lambda turns the case
// names into test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, ReplayRefusalTest,
    ::testing::Values(
        RefusalCase{"AnotherBuild", [](json& f) { f["build"] = "strada 0.0.9 0123456789ab Release GNU 12.2.0"; }, Checksum::Recomputed,
                    "was recorded by strada 0.0.9 0123456789ab Release GNU 12.2.0 and this is strada"},
        RefusalCase{"OtherGameData", [](json& f) { f["assets"] = "0000000000000000"; }, Checksum::Recomputed, "was recorded with other game data"},
        RefusalCase{"NegativeSeed", [](json& f) { f["setup"]["seed"] = -3; }, Checksum::Recomputed,
                    "field 'setup.seed': expected a whole number from 0"},
        RefusalCase{"LimitOfNoTime", [](json& f) { f["setup"]["seconds"] = -1.0; }, Checksum::Recomputed, "field 'setup.seconds'"},
        RefusalCase{"SeedEditedByHand", [](json& f) { f["setup"]["seed"] = 77; }, Checksum::Kept, "was changed after it was recorded"},
        RefusalCase{"InputEditedByHand", [](json& f) { f["events"].push_back({10, "key_down", 79, 0, 0, 0.0, 0.0, 0.0}); },
                    Checksum::Kept, "was changed after it was recorded"},
        RefusalCase{"ChecksumRemoved", [](json&) {}, Checksum::Dropped, "was changed after it was recorded"},
        RefusalCase{"AnotherFormat", [](json& f) { f["strada_replay"] = 99; }, Checksum::Recomputed, "a replay of another format"},
        RefusalCase{"KeyOutOfRange", [](json& f) { First(f, {0, "key_down", 9999, 0, 0, 0.0, 0.0, 0.0}); }, Checksum::Recomputed,
                    "the replay is damaged: bad.replay: field 'events[0][2]': expected 0 to 511"},
        RefusalCase{"UnknownEvent", [](json& f) { First(f, {0, "jump", 0, 0, 0, 0.0, 0.0, 0.0}); }, Checksum::Recomputed,
                    "is not a known name"},
        RefusalCase{"EventAfterTheLastFrame", [](json& f) { f["events"].push_back({1 << 30, "key_up", 79, 0, 0, 0.0, 0.0, 0.0}); },
                    Checksum::Recomputed, "the replay is damaged"},
        RefusalCase{"FrameTooLong", [](json& f) { f["frames"][0][1] = 5.0; }, Checksum::Recomputed, "field 'frames[0][1]': expected 0 to 1"},
        RefusalCase{"TooManyFrames", [](json& f) { f["frames"].push_back({20'000'000, 0.01}); }, Checksum::Recomputed, "the replay is damaged"},
        RefusalCase{"NestedTooDeep",
                    [](json& f) {
                      json deep = json::array();
                      // Each pass wraps the value in one more array: one empty array and 100 wraps
                      // give 101 levels, inside the report and the root object 103. json::array is
                      // called by name because plain braces around a single json value may copy it
                      // instead of wrapping it.
                      for (int i = 0; i < 100; ++i) deep = json::array({deep});
                      f["report"]["deep"] = deep;
                    },
                    Checksum::Recomputed, "nests deeper than a replay does"},
        RefusalCase{"StoreOutOfOrder", [](json& f) { f["store"] = json::array({{"b", "int", 1}, {"a", "int", 2}}); }, Checksum::Recomputed,
                    "expected keys in order"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Three ways to be no replay: text that does not parse, valid JSON that is an array and not an
// object, and a file that is not there.
TEST(ReplayFileTest, AFileThatIsNoReplayIsRefusedInOneLine) {
  const TempDir work;
  std::ofstream(work.path() / "notes.txt") << "not json {";
  std::ofstream(work.path() / "other.json") << "[1, 2, 3]";
  for (const char* file : {"notes.txt", "other.json", "missing.replay"}) {
    SCOPED_TRACE(file);
    const StradaRun run = RunStrada(std::string("--headless --replay ") + file, {}, work.path());
    EXPECT_EQ(run.exitCode, kRefused) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

// Exit code 2, not kRefused, tells a wrong command line from a refused file. No any.replay is made
// here, so the clash of options has to be noticed before the file is missed.
TEST(ReplayFileTest, TheRecordingDecidesTheRunSoItsOptionsCannotBeGivenToo) {
  for (const char* arguments : {"--stage SunnyCoast", "--seed 9", "--autopilot", "--unlock-all", "--seconds 5", "--car 1",
                                "--record other.replay"}) {
    SCOPED_TRACE(arguments);
    const StradaRun run = RunStrada(std::string("--headless --replay any.replay ") + arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("--replay plays the recording's own"), std::string::npos) << run.err;
  }
}

}  // namespace
