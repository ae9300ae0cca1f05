// The executable on a damaged copy of the shipped assets, as a player with a broken install or
// a modder would start it: every fault ends the run with one line naming the file and the
// field, and exit code 1, never an abort, a hang or a run on nonsense values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunStrada.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// One fault and the answer expected to it. `file` serves twice: it picks the file to spoil in the
// copied folder, and its text must turn up in the error message.
struct BadAssetCase {
  // Also becomes the last part of the test's name, so it must be unique and hold only letters,
  // digits and underscores.
  std::string name;
  std::string file;                                // under the asset folder
  std::function<void(const std::filesystem::path&)> spoil;  // done to that file
  // Matched as a substring, so a case may give just part of the message, as FogDensityAboveAFloat
  // does by stopping after the field.
  std::string says;                                // in the one line on stderr
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const BadAssetCase& c, std::ostream* out) { *out << c.name; }

// Edits one value of a JSON asset; a null value removes the field.
std::function<void(const std::filesystem::path&)> Set(const std::string& pointer, json value) {
  // Both captures are copies, because the returned function is kept in the case table and called
  // after Set has returned.
  return [pointer, value](const std::filesystem::path& file) {
    // The temporary stream closes the file at the end of this statement, before the same path is
    // opened for writing below.
    json data = json::parse(std::ifstream(file));
    const json::json_pointer at(pointer);
    // A nullptr argument arrives here as JSON null, so Set cannot be used to store a literal null.
    if (value.is_null()) {
      // The removal goes through the parent: for "/cars/1/build" it takes the object at "/cars/1"
      // and erases its key "build". Erasing by key works on objects only, so a pointer to a list
      // element such as "/cars/1" would throw.
      data[at.parent_pointer()].erase(at.back());
    } else {
      // Indexing by pointer creates a missing key instead of failing, so a mistyped pointer adds a
      // new field and leaves the real one intact; the expected message is what then exposes the
      // mistake.
      data[at] = value;
    }
    // Opening truncates the old text, and the temporary stream is flushed and closed at the end of
    // the statement, so the run started later reads the complete file.
    std::ofstream(file) << data.dump(2);
  };
}

// Makes the list at `pointer` hold `count` copies of its first element.
std::function<void(const std::filesystem::path&)> Repeat(const std::string& pointer, size_t count) {
  return [pointer, count](const std::filesystem::path& file) {
    json data = json::parse(std::ifstream(file));
    json& list = data[json::json_pointer(pointer)];
    // The vector of copies is complete before the assignment replaces the list they came from.
    // at(0) throws on an empty list, so the pointer must lead to a list with at least one element.
    list = json(std::vector<json>(count, list.at(0)));
    std::ofstream(file) << data.dump();
  };
}

// Replaces the whole file with raw text, for input that dumping a JSON value could not produce,
// such as a document cut short.
std::function<void(const std::filesystem::path&)> Write(const std::string& text) {
  return [text](const std::filesystem::path& file) { std::ofstream(file) << text; };
}

class BadAssetTest : public ::testing::TestWithParam<BadAssetCase> {};

TEST_P(BadAssetTest, EndsTheRunWithOneLineNamingFileAndField) {
  const BadAssetCase& param = GetParam();
  const TempDir assets;
  // The contents of assets, not the folder itself, land directly under the temporary path, so a
  // name such as "Stages/MotorBay.json" resolves there. Without the recursive flag the subfolders
  // would be left out. Working on a copy keeps the source tree's assets intact.
  std::filesystem::copy(std::filesystem::path(STRADA_SOURCE_DIR) / "assets", assets.path(),
                        std::filesystem::copy_options::recursive);
  param.spoil(assets.path() / param.file);

  // The two-second limit ends the run should the fault be accepted. The single quotes keep a path
  // with spaces as one shell word.
  const StradaRun run =
      RunStrada("--headless --stage MotorBay --autopilot --seconds 2", "STRADA_ASSETS='" + assets.path().string() + "'");
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(run.err.rfind("strada: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(param.file), std::string::npos) << "names the file: " << run.err;
  EXPECT_NE(run.err.find(param.says), std::string::npos) << run.err;
  // Counts over the whole of stderr: one newline means the message is terminated and no second
  // line, from a library or a follow-up error, comes with it.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_LT(run.err.size(), 300u) << "short: " << run.err;
  EXPECT_TRUE(run.out.empty()) << "no report of a run that did not happen: " << run.out;
}

// Relative to the asset folder, and spelled as the error message has to show them.
const std::string kStage = "Stages/MotorBay.json";
const std::string kKinds = "Stages/TrafficKinds.json";
const std::string kCars = "Strada_Assets/Strada_PlayerCars.json";
const std::string kCatalogue = "Strada_Assets/Strada_Stages.json";
const std::string kTuning = "Strada_Assets/Strada_StradaProperties.json";
const std::string kServices = "Strada_Assets/Strada_Services.json";

// Several numbers would look valid after a narrowing conversion. 4294967300 is 2^32 + 4 and would
// become 4 lanes in 32 bits; likewise 4294967346 would become 50 and 4294967376 would become 80,
// both inside their ranges. 1e39 fits a double but not a float, whose largest value is about
// 3.4e38. With 100 + 100 + 1 traffic cars no kind exceeds 100, yet the sum passes 200. JSON
// columns count from 1: the number 1e400 starts at column 29, after a string "1e999" that the
// message must not point at.
INSTANTIATE_TEST_SUITE_P(
    Assets, BadAssetTest,
    ::testing::Values(
        // A field missing.
        BadAssetCase{"StageWithoutLanes", kStage, Set("/lanes", nullptr), "field 'lanes': missing"},
        BadAssetCase{"CarWithoutBuild", kCars, Set("/cars/1/build", nullptr), "field 'cars[1].build': missing"},
        BadAssetCase{"TuningWithoutHorn", kTuning, Set("/hornClip", nullptr), "field 'hornClip': missing"},
        // A value of the wrong type.
        BadAssetCase{"LanesAsText", kStage, Set("/lanes", "four"), "field 'lanes': expected a whole number"},
        BadAssetCase{"LanesAsFraction", kStage, Set("/lanes", 4.5), "field 'lanes': expected a whole number"},
        BadAssetCase{"ColourAsNumber", kStage, Set("/sky", 1), "field 'sky': expected [r, g, b]"},
        BadAssetCase{"TrafficAsList", kStage, Set("/traffic", json::array()), "field 'traffic': expected an object"},
        // Out of range: wrapped, above a float, negative, zero.
        BadAssetCase{"LanesThatWouldWrapToFour", kStage, Set("/lanes", 4294967300u), "expected 1 to 8, found 4294967300"},
        BadAssetCase{"ShoulderAboveAFloat", kStage, Set("/shoulder", 1e39), "field 'shoulder': the number 1e+39 is out of range"},
        BadAssetCase{"FogDensityAboveAFloat", kStage, Set("/fogDensity", 1e39), "field 'fogDensity'"},
        BadAssetCase{"PropOffsetAboveAFloat", kStage, Set("/segments/0/props/0/offset", 1e39),
                     "field 'segments[0].props[0].offset'"},
        BadAssetCase{"ColourChannelAboveOne", kStage, Set("/palette/paint/1", 7), "field 'palette.paint[1]': expected 0 to 1"},
        BadAssetCase{"CarOfSizeZero", kCars, Set("/cars/0/build/bodySize", json::array({0, 0, 0})),
                     "field 'cars[0].build.bodySize[0]': expected 0.2 to 12"},
        BadAssetCase{"CarOfNegativeSize", kCars, Set("/cars/0/build/bodySize/2", -4), "field 'cars[0].build.bodySize[2]'"},
        BadAssetCase{"CarMassAboveAFloat", kCars, Set("/cars/0/build/mass", 1e39), "field 'cars[0].build.mass'"},
        BadAssetCase{"CarTopSpeedAboveAFloat", kCars, Set("/cars/0/build/maxspeed", 1e39), "field 'cars[0].build.maxspeed'"},
        BadAssetCase{"TrafficMassAboveAFloat", kKinds, Set("/kinds/0/mass", 1e39), "field 'kinds[0].mass'"},
        BadAssetCase{"NegativeTrafficSpeed", kCatalogue, Set("/stages/0/trafficSpeed", -28),
                     "field 'stages[0].trafficSpeed': expected 1 to 100, found -28"},
        BadAssetCase{"NegativeScoreMultiplier", kCatalogue, Set("/stages/0/scoreMultiplier", -1.0),
                     "field 'stages[0].scoreMultiplier'"},
        BadAssetCase{"HazardInNoLane", kStage, Set("/segments/1/hazards/0/lane", 9),
                     "field 'segments[1].hazards[0].lane': expected 0 to 3, found 9"},
        BadAssetCase{"DiamondLaneBeyondTheRoad", kStage, Set("/diamondLane", 4), "field 'diamondLane': expected 0 to 3"},
        BadAssetCase{"TimeGatesThatWouldWrap", kStage, Set("/timeGate/every", 4294967346u),
                     "field 'timeGate.every': expected 50 to 100000"},
        BadAssetCase{"CrossingTrafficOfNoKind", kStage,
                     Set("/segments/0", json{{"feature", "junction"}, {"crossing", {"ufo"}}, {"props", json::array()}}),
                     "field 'segments[0].crossing[0]': no traffic kind named 'ufo'"},
        BadAssetCase{"DayCycleGoingBack", kStage, Set("/dayCycle/distances/1", 100),
                     "field 'dayCycle.distances[1]': expected 301 to 10000000, found 100"},
        BadAssetCase{"ServicesThatNeverReply", kServices, Set("/replySeconds", 1e39), "field 'replySeconds'"},
        BadAssetCase{"TuningSpeedThatWouldWrap", kTuning, Set("/_minimumSpeedForGainScore", 4294967376u),
                     "field '_minimumSpeedForGainScore': expected 0 to 1000"},
        // Huge: values that drove loops without end or filled the memory.
        BadAssetCase{"PropsAMicrometreApart", kStage, Set("/segments/0/props/0/spacing", 1e-6),
                     "field 'segments[0].props[0].spacing': expected 1 to 1000, found 1e-06"},
        BadAssetCase{"PropsStartingFarBehind", kStage, Set("/segments/0/props/0/phase", -1e30),
                     "field 'segments[0].props[0].phase': expected 0 to 100, found -1e+30"},
        BadAssetCase{"ABillionCars", kStage, Set("/traffic/car", 1000000000), "field 'traffic.car': expected 0 to 100"},
        BadAssetCase{"AHundredThousandCars", kStage, Set("/traffic/car", 100000), "field 'traffic.car': expected 0 to 100"},
        BadAssetCase{"TooManyCarsInAll", kStage, Set("/traffic", json{{"car", 100}, {"van", 100}, {"bus", 1}}),
                     "more than 200 traffic cars in all"},
        BadAssetCase{"AThousandHazardsInASegment", kStage, Repeat("/segments/1/hazards", 1000),
                     "field 'segments[1].hazards': expected 0 to 16 elements, found 1000"},
        BadAssetCase{"EngineForceOfAHugeRocket", kCars, Set("/cars/0/build/maxEngineForce", 1e30),
                     "field 'cars[0].build.maxEngineForce': expected 100 to 100000, found 1e+30"},
        // Empty.
        BadAssetCase{"NoTrafficKinds", kKinds, Set("/kinds", json::array()), "field 'kinds': expected 1 to 64 elements, found 0"},
        BadAssetCase{"NoSegments", kStage, Set("/segments", json::array()), "field 'segments': expected 1 to 64 elements"},
        BadAssetCase{"NoCars", kCars, Set("/cars", json::array()), "field 'cars': expected 1 to 256 elements"},
        BadAssetCase{"EmptyFile", kStage, Write(""), "not valid JSON at line 1, column 1"},
        // Not JSON at all, with the place parsing stopped.
        BadAssetCase{"JsonCutShort", kStage, Write("{\n  \"lanes\": 4,\n  \"laneWidth\": \n"), "not valid JSON at line 3, column 16"},
        BadAssetCase{"JsonWithAStrayWord", kTuning, Write("{\n  \"_shakeCamera\": yes\n}\n"), "not valid JSON at line 2, column 19"},
        // Found by fuzzing: the parser throws another kind of error for a number past a double.
        BadAssetCase{"NumberBeyondADouble", kStage, Write("{\n  \"name\": \"1e999\", \"lanes\": 1e400\n}\n"),
                     "not valid JSON at line 2, column 29: the number '1e400' is beyond any range"},
        // Not a file.
        BadAssetCase{"StageFileIsADirectory", kStage,
                     [](const std::filesystem::path& file) {
                       // The name has to be free before a directory can take it.
                       std::filesystem::remove(file);
                       std::filesystem::create_directory(file);
                     },
                     "is a directory, not an asset file"},
        BadAssetCase{"StageFileIsDevZero", kStage,
                     [](const std::filesystem::path& file) {
                       std::filesystem::remove(file);
                       // /dev/zero opens normally and never reaches an end of file, so a loader
                       // that simply read to the end would hang here.
                       std::filesystem::create_symlink("/dev/zero", file);
                     },
                     "not a regular file"},
        BadAssetCase{"StageFileMissing", kStage, [](const std::filesystem::path& file) { std::filesystem::remove(file); },
                     "cannot open the asset file"}),
    [](const ::testing::TestParamInfo<BadAssetCase>& info) { return info.param.name; });

// A window reads the same assets at other moments (the UI, the cars on show): a fault still
// ends in the one line and exit code 1, never an abort.
TEST(BadAssetWindowed, EndsTheRunWithOneLineAndExitCodeOne) {
  // The shell's lookup gives a nonzero status when the tool is absent; the test is then skipped,
  // not failed.
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // The pointers are wrapped in std::string so that the pairs deduce to one type, which the braced
  // list needs; a bare literal would make the second member a const char*.
  for (const auto& [file, field] : {std::pair{kStage, std::string("/lanes")}, std::pair{kTuning, std::string("/hornClip")},
                                    std::pair{kCars, std::string("/cars/0/build")}}) {
    SCOPED_TRACE(file);
    // A new copy on each turn, so that a run meets one fault only and the message must name that
    // file.
    const TempDir assets;
    std::filesystem::copy(std::filesystem::path(STRADA_SOURCE_DIR) / "assets", assets.path(),
                          std::filesystem::copy_options::recursive);
    Set(field, nullptr)(assets.path() / file);
    // The assignment stands before xvfb-run, which hands its environment on to the game. -a picks
    // a free display number, so runs side by side do not collide, and -s passes the quoted screen
    // size and depth to the X server.
    const StradaRun run = RunStrada("--stage MotorBay --autopilot --seconds 2",
                                    "STRADA_ASSETS='" + assets.path().string() + "' xvfb-run -a -s '-screen 0 1280x720x24'");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const std::string line = "strada: " + (assets.path() / file).string() + ": field '";
    // Searched anywhere in stderr, not just at the start, and without counting lines: with a
    // window, libraries or the X server may write there too.
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    // First and last match coincide only when the text occurs once. Both would also be npos if it
    // were absent, so this check relies on the one above.
    EXPECT_EQ(run.err.find(line), run.err.rfind(line)) << "said once: " << run.err;
  }
}

}  // namespace
