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

// Counts newline characters, so a last line without one is not counted. The cast brings the
// iterator difference type down to int for comparison with the expected count.
int LinesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The lines strada itself writes, not those of the libraries it tries.
int StradaLinesOf(const std::string& text) {
  std::istringstream in(text);
  int lines = 0;
  // Adds 1 for a line that starts with "strada:" and 0 otherwise. Unlike LinesOf, getline also
  // delivers a last line that lacks its newline.
  for (std::string line; std::getline(in, line);) lines += line.rfind("strada:", 0) == 0;
  return lines;
}

// CLI11 would give an option the next word even when it is another option.
TEST(CommandLine, AnOptionNameIsNeverTakenAsAValue) {
  // Shared by the runs of this test, so the emptiness check at the end covers them all.
  const TempDir work;
  // Each of these options takes a value, and the run puts --autopilot where that value belongs.
  // Had "--report" swallowed it, a file called "--autopilot" would be the result. A new option
  // with a value belongs in this list.
  for (const char* option : {"--frames", "--seconds", "--seed", "--stage", "--car", "--report", "--scene", "--screenshot",
                             "--data-dir", "--services", "--resolution", "--quality"}) {
    SCOPED_TRACE(option);
    const StradaRun run = RunStrada(std::string("--headless ") + option + " --autopilot", {}, work.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("'--autopilot' is an option, not a value"), std::string::npos) << run.err;
    // LinesOf, not StradaLinesOf: the refusal must be the only output on stderr, whoever writes
    // it.
    EXPECT_EQ(LinesOf(run.err), 1) << run.err;
  }
  // The same rule for a short option: after --report, -h stands in the value's place and gives
  // exit code 2, while -h alone prints the help and gives 0.
  const StradaRun help = RunStrada("--headless --report -h", {}, work.path());
  EXPECT_EQ(help.exitCode, 2) << "a short option is no file name either";
  EXPECT_TRUE(std::filesystem::is_empty(work.path())) << "no file was written under an option's name";
}

// A value the command line must refuse, or a run whose outcome has its own exit code. The same
// convention holds in every mode: 0 done, 1 failed, 2 bad command line.
struct CommandLineCase {
  // Used as the test's name suffix, so it must be unique and free of spaces and punctuation.
  std::string name;
  // Read by a shell, so quotes and substitutions work: '' passes an empty value, and $(printf ...)
  // passes control characters.
  std::string arguments;
  int exitCode;
  std::string says;  // in the one line on stderr; empty for a run that succeeds
};

// Keeps failure output to the case's name instead of a dump of the struct's bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class CommandLineValueTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineValueTest, IsParsedStrictlyAndAnsweredInOneShortLine) {
  const CommandLineCase& param = GetParam();
  const TempDir work;
  const StradaRun run = RunStrada(param.arguments, {}, work.path());
  EXPECT_EQ(run.exitCode, param.exitCode) << run.err;
  // A run that succeeds only has to keep strada's own lines off stderr. It returns here because
  // the checks below describe a refusal.
  if (param.says.empty()) {
    EXPECT_EQ(StradaLinesOf(run.err), 0) << run.err;
    return;
  }
  EXPECT_NE(run.err.find(param.says), std::string::npos) << run.err;
  // Counts only strada's own lines, so one from a library does not fail the case, though its
  // length still counts towards the limit below.
  EXPECT_EQ(StradaLinesOf(run.err), 1) << run.err;
  EXPECT_LT(run.err.size(), 240u) << "short enough to read: " << run.err;
  // These are the leading digits of the largest double, about 1.797e308. A range message that
  // printed this bound in fixed notation would run to 309 digits.
  EXPECT_EQ(run.err.find("1797693134862315"), std::string::npos) << "no DBL_MAX in full: " << run.err;
  // UnknownStageWithControlCharacters sends a real escape character. The message must show it as
  // the four visible characters \x1b, or the terminal would act on it.
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "no raw control character reaches the terminal";
  // Holds for the cases with exit code 1 as well, where the command line is accepted and the work
  // then fails.
  EXPECT_TRUE(std::filesystem::is_empty(work.path())) << "nothing was written";
}

// Two frames keep the accepted cases short, and the trailing space lets an option be appended
// directly.
const std::string kRun = "--headless --autopilot --frames 2 ";
// Shared by the sizes that are malformed or out of bounds; they differ in the argument, not in the
// answer.
const std::string kNotASize = "is not WIDTHxHEIGHT with sides from 1 to 8192";

// Boundary values sit beside their neighbours: 18446744073709551615 is 2^64 - 1, the largest seed,
// and is accepted. 4294967296 is 2^32, which would turn into car 0 if cut to 32 bits. Car 99 is a
// proper number, so it passes the parser and fails on the catalogue instead. 8193 is one above the
// tallest side, while 1920x1080 is a well-formed size refused only for its width. The values of
// 500 characters must be shortened with "..." to stay below the limit of 240.
INSTANTIATE_TEST_SUITE_P(
    Launch, CommandLineValueTest,
    ::testing::Values(
        CommandLineCase{"NegativeSeed", kRun + "--seed -1", 2, "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
        CommandLineCase{"SeedBeyondSixtyFourBits", kRun + "--seed 99999999999999999999", 2, "is not a whole number"},
        CommandLineCase{"SeedWithASign", kRun + "--seed +7", 2, "'+7' is not a whole number"},
        CommandLineCase{"LargestSeed", kRun + "--seed 18446744073709551615", 0, ""},
        CommandLineCase{"HexadecimalCar", kRun + "--car 0x1", 2, "--car: '0x1' is not a whole number from 0 to 2147483647"},
        CommandLineCase{"CarWithAnExponent", kRun + "--car 1e400", 2, "'1e400' is not a whole number"},
        CommandLineCase{"CarBeyondAnInt", kRun + "--car 4294967296", 2, "'4294967296' is not a whole number"},
        CommandLineCase{"CarNotInTheCatalogue", kRun + "--car 99", 2, "no car 99"},
        CommandLineCase{"FramesWithAnExponent", "--headless --frames 1e400", 2, "--frames: '1e400' is not a whole number from 1"},
        CommandLineCase{"NoFrames", "--headless --frames 0", 2, "--frames: '0' is not a whole number from 1"},
        CommandLineCase{"SecondsBeyondADouble", "--headless --seconds 1e400", 2, "--seconds: '1e400' is not a number of seconds"},
        CommandLineCase{"SecondsNotANumber", "--headless --seconds nan", 2, "'nan' is not a number of seconds"},
        CommandLineCase{"SecondsForEver", "--headless --seconds inf", 2, "'inf' is not a number of seconds"},
        CommandLineCase{"NegativeSeconds", "--headless --seconds -2", 2, "'-2' is not a number of seconds"},
        CommandLineCase{"AFractionOfASecond", kRun + "--seconds 0.5", 0, ""},
        CommandLineCase{"EmptyDataDirectory", kRun + "--data-dir ''", 2, "--data-dir: needs a value, not an empty one"},
        CommandLineCase{"EmptyStage", kRun + "--stage ''", 2, "--stage: needs a value"},
        CommandLineCase{"EmptyReport", kRun + "--report ''", 2, "--report: needs a value"},
        CommandLineCase{"OneDash", "-headless --frames 2", 2, "'-headless' has one dash; options have two, as in '--headless'"},
        CommandLineCase{"OneDashAfterOthers", "--headless -autopilot", 2, "'-autopilot' has one dash"},
        CommandLineCase{"ALongValueIsCutShort", kRun + "--car " + std::string(500, '7'), 2, "7777..."},
        CommandLineCase{"ALongStageNameIsCutShort", kRun + "--stage " + std::string(500, 'A'), 2, "AAAA...' (stages: MotorBay"},
        CommandLineCase{"ALongOneDashWordIsCutShort", std::string("-").append(500, 'h'), 2, "hhhh...' has one dash"},
        CommandLineCase{"UnknownOption", "--headless --turbo", 2, "--turbo"},
        CommandLineCase{"UnknownStageWithControlCharacters", kRun + "--stage \"$(printf '\\033[31mRed\\007')\"", 2,
                        "unknown stage '\\x1b[31mRed\\x07'"},
        CommandLineCase{"StageNotOwned", kRun + "--stage MistyHills", 2, "stage MistyHills is not owned yet"},
        CommandLineCase{"UnknownScene", "--headless --scene nowhere", 2, "unknown scene 'nowhere'"},
        CommandLineCase{"ReportToAFullDisk", kRun + "--report /dev/full", 1,
                        "cannot write the report to /dev/full: No space left on device"},
        CommandLineCase{"ReportIntoAMissingFolder", kRun + "--report /nonexistent/run.json", 1,
                        "cannot write the report to /nonexistent/run.json: No such file or directory"},
        CommandLineCase{"DataDirectoryThatIsAFile", kRun + "--data-dir /dev/null", 1, "cannot use the data directory /dev/null"},
        CommandLineCase{"ResolutionWithoutHeight", "--resolution 1280", 2, kNotASize},
        CommandLineCase{"ResolutionWithAnEmptyHeight", "--resolution 1280x", 2, kNotASize},
        CommandLineCase{"ResolutionWithASign", "--resolution +1280x576", 2, kNotASize},
        CommandLineCase{"ResolutionWithASpace", "--resolution '1280 x576'", 2, kNotASize},
        CommandLineCase{"ResolutionWithAFraction", "--resolution 1280x576.5", 2, kNotASize},
        CommandLineCase{"ResolutionOfThreeSides", "--resolution 1280x576x2", 2, kNotASize},
        CommandLineCase{"ResolutionOfNoHeight", "--resolution 1280x0", 2, kNotASize},
        CommandLineCase{"ResolutionTooTall", "--resolution 1280x8193", 2, kNotASize},
        CommandLineCase{"ResolutionBeyondAnInt", "--resolution 99999999999x576", 2, kNotASize},
        CommandLineCase{"ResolutionNotAPreset", "--resolution 1920x1080", 2,
                        "--resolution: '1920x1080': the width must be a resolution preset (720, 848, 960, 1280)"},
        CommandLineCase{"UnknownQuality", "--quality ultra", 2, "--quality: 'ultra' is not a quality level (Low, Medium, High)"},
        CommandLineCase{"QualityByNumber", "--quality 2", 2, "'2' is not a quality level"},
        CommandLineCase{"ResolutionHeadless", "--headless --resolution 1280x576", 2, "--resolution needs a window; drop --headless"},
        CommandLineCase{"QualityHeadless", "--headless --quality high", 2, "--quality needs a window; drop --headless"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// Both texts are expected on stdout with exit code 0, unlike a refusal, which goes to stderr. The
// codes listed in the help are the ones the cases above rely on, so the two must change together.
TEST(CommandLine, HelpAndVersionSucceedAndTheHelpListsTheExitCodes) {
  const StradaRun help = RunStrada("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Exit codes: 0 done; 1 failed"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("2 bad command line"), std::string::npos) << help.out;
  const StradaRun shortHelp = RunStrada("-h");
  EXPECT_EQ(shortHelp.exitCode, 0) << "-h alone is the help";
  const StradaRun version = RunStrada("--version");
  EXPECT_EQ(version.exitCode, 0);
  // A prefix test including the space, so the version text after it can change freely.
  EXPECT_EQ(version.out.rfind("strada ", 0), 0u) << version.out;
}

TEST(CommandLine, AServicesAddressThatIsNotRedisIsOneLineAndExitCodeTwo) {
  const TempDir work;
  // The address is refused for its scheme, so no server has to listen on that port. The one-second
  // limit ends the run should the address be accepted.
  const StradaRun run = RunStrada("--headless --seconds 1 --services http://127.0.0.1:6379",
                                  {}, work.path());
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_NE(run.err.find("--services: expected redis://HOST:PORT"), std::string::npos) << run.err;
  EXPECT_EQ(StradaLinesOf(run.err), 1) << run.err;
}

// No display at all, or one named that does not answer (SDL would then draw off screen).
const std::string kSilentDisplay = "env -u WAYLAND_DISPLAY DISPLAY=:4711";

// A display that cannot be used and the outcome expected for it. The prefix is either kNoDisplay
// or kSilentDisplay, which unsets the Wayland variable so that only the unanswering X display
// remains to be tried.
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
  // Asked of the successful cases too: falling back to the autopilot must be announced on stderr,
  // so a run with exit code 0 still has one strada line here.
  EXPECT_EQ(StradaLinesOf(run.err), 1) << run.err;
  // The screenshot cases pass the relative name shot.png, which would land in this directory.
  EXPECT_FALSE(std::filesystem::exists(work.path() / "shot.png")) << "nothing pretends to have been shown";
  if (param.exitCode == 0) {
    // Parsing all of stdout as JSON throws if anything but the report was printed. "seconds" shows
    // that the run reached its --seconds limit and did not stop for another reason.
    EXPECT_EQ(nlohmann::json::parse(run.out)["ended"], "seconds") << "the report is printed: " << run.out;
  }
}

// Options that ask for a picture or a window are refused with 1, not 2: the command line is sound
// but cannot be carried out here. The same --resolution together with --headless contradicts
// itself and gets 2 in the cases above. Plain play has a substitute, the headless autopilot, and
// ends with 0. The wording tells the two situations apart: "needs a display" when there is none,
// "needs a window" when the named one does not answer.
INSTANTIATE_TEST_SUITE_P(
    Launch, NoDisplayTest,
    ::testing::Values(
        NoDisplayCase{"SceneIsRefused", kNoDisplay, "--scene demo --frames 3", 1, "--scene demo needs a display"},
        NoDisplayCase{"ScreenshotIsRefused", kNoDisplay, "--screenshot shot.png", 1, "--screenshot needs a display"},
        NoDisplayCase{"BenchIsRefused", kNoDisplay, "--bench --seconds 1", 1, "--bench needs a display"},
        NoDisplayCase{"AChosenResolutionIsRefused", kNoDisplay, "--resolution 1280x576 --quality low --seconds 1", 1,
                      "--resolution needs a display"},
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
