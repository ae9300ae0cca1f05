/*
 * Pins down the text, word, shuffle, colour and angle helpers with tables of inputs and expected
 * results. The text and geometry tests call the functions directly, while those that use random
 * numbers or clocks run on the engine fixture. Some helpers keep state between calls, such as the
 * colour pool and the circle table, so their tests check the pattern over several calls and not a
 * fixed first value.
 */
#include "game/core/utils/MyUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <locale>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/Strada_CalculateAngle.h"
#include "game/support/EngineFixture.h"

namespace {

// One number and the text expected for it, shared by the tables for plain numbers, times and
// distances.
struct FloatCase {
  float value;
  const char* text;
};

// A number format with a comma as decimal sign, used to show that the helpers do not depend on the
// global locale.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

class MyUtilsTest : public EngineFixture {};

// Numbers are rounded to seven significant digits, and very large or very small ones switch to an
// exponent: 12345678 becomes 1.234568E+07 and 0.00001 becomes 1E-05, while 0.0001 stays plain.
// Negative zero loses its sign.
TEST(MyUtilsText, GeneralFloatFormatHasSevenSignificantDigits) {
  const FloatCase cases[] = {
      {0.0f, "0"},           {-0.0f, "0"},          {1.0f, "1"},
      {0.5f, "0.5"},         {1.1f, "1.1"},         {-2.5f, "-2.5"},
      {123.456f, "123.456"}, {1.0f / 3.0f, "0.3333333"}, {3.14159265f, "3.141593"},
      {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"}, {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},   {100.0f, "100"},       {INFINITY, "Infinity"},
      {-INFINITY, "-Infinity"}, {NAN, "NaN"},
  };
  for (const FloatCase& c : cases) EXPECT_EQ(MyUtils::floatText(c.value), c.text) << "value " << c.value;
}

TEST(MyUtilsText, GeneralFloatFormatIgnoresTheLocale) {
  // The new locale takes ownership of the facet, so it needs no delete. The previous global locale
  // is kept to be put back.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  // A stream takes the global locale when it is constructed, so this one has to be made after the
  // change.
  std::ostringstream probe;
  probe << 1.5;
  const std::string localised = probe.str();
  const std::string text = MyUtils::floatText(1.5f);
  const std::string distance = MyUtils::formattedDistance(2500.0f);
  // Restored before the checks, so that neither their messages nor later tests run under the comma
  // locale.
  std::locale::global(previous);
  EXPECT_EQ(localised, "1,5");  // the locale really is in force
  EXPECT_EQ(text, "1.5");
  EXPECT_EQ(distance, "2.5 km");
}

// Time is rounded to whole hundredths before it is split, so 59.999 carries over to 01:00.00 and
// not 00:60.00. Ties go to the even digit: 0.125 is 12.5 hundredths and gives 12. Minutes may grow
// beyond two digits.
TEST(MyUtilsText, TimecodeString) {
  const FloatCase cases[] = {
      {83.456f, "01:23.46"}, {0.05f, "00:00.05"}, {5.0f, "00:05.00"},     {6000.0f, "100:00.00"},
      {0.0f, "00:00.00"},    {59.999f, "01:00.00"}, {0.125f, "00:00.12"}, {600.5f, "10:00.50"},
  };
  for (const FloatCase& c : cases) EXPECT_EQ(MyUtils::floatToTimecodeString(c.value), c.text) << c.value;
}

TEST(MyUtilsText, TimeStringRoundsHalfToEven) {
  const FloatCase cases[] = {
      {65.4f, "01:05"}, {59.5f, "01:00"}, {0.5f, "00:00"},  {2.5f, "00:02"},
      {3.5f, "00:04"},  {600.0f, "10:00"}, {0.0f, "00:00"}, {6000.0f, "100:00"},
  };
  for (const FloatCase& c : cases) EXPECT_EQ(MyUtils::floatToTimeString(c.value), c.text) << c.value;
}

TEST(MyUtilsText, HugeOrUndefinedTimesDoNotOverflow) {
  // The values are far outside what an integer can hold; only some text is required, not a
  // particular one.
  EXPECT_FALSE(MyUtils::floatToTimecodeString(1e30f).empty());
  EXPECT_FALSE(MyUtils::floatToTimeString(NAN).empty());
}

TEST(MyUtilsText, FloatToStringAndDistance) {
  EXPECT_EQ(MyUtils::floatToString(1.23456f), "1.235");
  EXPECT_EQ(MyUtils::floatToString(2.0625f), "2.062");  // 2062.5 rounds to even
  EXPECT_EQ(MyUtils::floatToString(1.5f), "1.5");
  EXPECT_EQ(MyUtils::floatToString(7.0f), "7");

  // The unit changes at exactly 1000: 999.5 is still in meters, and 12345.6 becomes 12.3456 and is
  // rounded to three decimals.
  const FloatCase distances[] = {
      {500.0f, "500 meters"}, {999.5f, "999.5 meters"}, {0.0f, "0 meters"},
      {1000.0f, "1 km"},      {1500.0f, "1.5 km"},      {12345.6f, "12.346 km"},
  };
  for (const FloatCase& c : distances) EXPECT_EQ(MyUtils::formattedDistance(c.value), c.text) << c.value;
}

TEST(MyUtilsText, IntToAscii) {
  EXPECT_EQ(MyUtils::intToAscii(65), "A");
  EXPECT_EQ(MyUtils::intToAscii(97), "a");
  // A code point above 127 comes back as UTF-8, here two bytes. Negative values and surrogates
  // such as 0xD800 are not characters and give an empty string.
  EXPECT_EQ(MyUtils::intToAscii(0xE9), "\xC3\xA9");
  EXPECT_EQ(MyUtils::intToAscii(-1), "");
  EXPECT_EQ(MyUtils::intToAscii(0xD800), "");
}

struct WordCase {
  const char* in;
  const char* out;
};

// A run of capitals stays together up to the one that starts the next word, so HTMLParser splits
// before the P. The literal with the accent is written in two pieces because the B after it would
// otherwise be read as part of the hexadecimal escape.
TEST(MyUtilsWords, SplitCamelCase) {
  const WordCase cases[] = {
      {"DuskAndDawn", "Dusk And Dawn"}, {"TsukiHighway", "Tsuki Highway"}, {"MotorBay", "Motor Bay"},
      {"word", "word"},                 {"HTMLParser", "HTML Parser"},     {"", ""},
      {"NowhereBridge", "Nowhere Bridge"}, {"Caf\xC3\xA9" "Bar", "Caf\xC3\xA9 Bar"},
  };
  for (const WordCase& c : cases) EXPECT_EQ(MyUtils::SplitCamelCase(c.in), c.out) << c.in;
}

// Unlike the camel case splitter, the clean-up separates every capital, so ABC becomes A B C, but
// it adds no second space where one already stands. Title case raises only the first letter of the
// whole text and lowers the rest.
TEST(MyUtilsWords, CleanUpAndTitleCase) {
  const WordCase cleanUps[] = {
      {"NeonDaze", "Neon Daze"}, {"ABC", "A B C"}, {"hello World", "hello World"}, {"", ""}, {"a1B", "a1 B"},
  };
  for (const WordCase& c : cleanUps) EXPECT_EQ(MyUtils::strCleanUp(c.in), c.out) << c.in;

  const WordCase titles[] = {{"", ""}, {"hELLO", "Hello"}, {"a", "A"}, {"MISTY HILLS", "Misty hills"}};
  for (const WordCase& c : titles) EXPECT_EQ(MyUtils::ToTitleCase(c.in), c.out) << c.in;
}

TEST_F(MyUtilsTest, ShufflesKeepTheElementsAndReturnTheSameStorage) {
  std::vector<int> empty;
  EXPECT_TRUE(MyUtils::shuffledListIntegers(empty).empty());
  std::array<int, 1> one{42};
  EXPECT_EQ(MyUtils::shuffledIntegers(one).data(), one.data());
  EXPECT_EQ(one[0], 42);

  std::array<float, 20> floats{};
  // Each slot holds its own index, so sorting the shuffled array must give 0 to 19 again; a lost
  // or doubled value would break the sequence.
  for (size_t k = 0; k < floats.size(); ++k) floats[k] = static_cast<float>(k);
  const auto same = MyUtils::shuffledFloats(floats);
  EXPECT_EQ(same.data(), floats.data());
  std::array<float, 20> sorted = floats;
  std::sort(sorted.begin(), sorted.end());
  for (size_t k = 0; k < sorted.size(); ++k) EXPECT_EQ(sorted[k], static_cast<float>(k));

  std::vector<engine::Vec3> points{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  EXPECT_EQ(&MyUtils::shuffledListVectors(points), &points);
  EXPECT_EQ(points.size(), 3u);
}

TEST_F(MyUtilsTest, ShuffleOfThreeReachesAllSixOrders) {
  std::set<std::array<int, 3>> orders;
  // With a fair shuffle the chance of missing a given order in 300 draws is (5/6)^300, about
  // 1e-24, so a failure points to the shuffle and not to bad luck.
  for (int draw = 0; draw < 300; ++draw) {
    std::array<int, 3> values{0, 1, 2};
    MyUtils::shuffledIntegers(values);
    orders.insert(values);
  }
  EXPECT_EQ(orders.size(), 6u);
}

TEST_F(MyUtilsTest, CyclersStepOnTheirClocks) {
  // The pool repeats after three colours, so the fourth call returns the first again wherever the
  // cycle happened to stand.
  const engine::Vec4 first = MyUtils::PoolColor();
  const engine::Vec4 second = MyUtils::PoolColor();
  const engine::Vec4 third = MyUtils::PoolColor();
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_EQ(MyUtils::PoolColor(), first);

  engine().RunFrames(1);
  const std::string tag = MyUtils::strBlinkingColorTag();
  EXPECT_EQ(MyUtils::strBlinkingColorTag(), tag);  // steady inside one frame
  EXPECT_EQ(tag.rfind("<color=#", 0), 0u);
  engine().clock().SetTimeScale(0.0f);
  engine().RunFrames(10);
  EXPECT_EQ(MyUtils::strBlinkingColorTag(), tag);  // game time stood still
  const engine::Vec4 blink = MyUtils::BlinkingColor();
  engine().RunFrames(5);  // unscaled time still runs: 83 ms > 72.1 ms
  EXPECT_NE(MyUtils::BlinkingColor(), blink);
  engine().clock().SetTimeScale(1.0f);
  // With game time running again, five frames are enough for the tag to change.
  engine().RunFrames(5);
  EXPECT_NE(MyUtils::strBlinkingColorTag(), tag);
}

TEST_F(MyUtilsTest, RandomOnCircleWalksAShuffledFifteenDegreeTable) {
  std::set<int> angles;
  const engine::Vec3 origin(10.0f, 2.0f, -5.0f);
  // Steps of 15 degrees make 24 directions. Two passes' worth of calls are made because the table
  // may already be part way through when the test begins.
  for (int call = 0; call < 48; ++call) {
    const engine::Vec3 p = MyUtils::RandomOnCircle(origin, 3.0f);
    const engine::Vec3 d = p - origin;
    EXPECT_NEAR(d.y, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(d), 3.0f, 1e-4f);
    // Measures the angle from the z axis in whole degrees. Adding 360 before the remainder keeps
    // it from being negative, so -15 becomes 345.
    const int degrees = static_cast<int>(std::lround(std::atan2(d.x, d.z) * 57.29578f + 360.0)) % 360;
    EXPECT_EQ(degrees % 15, 0) << degrees;
    angles.insert(degrees);
  }
  EXPECT_EQ(angles.size(), 24u);  // 48 calls always contain one full pass of the table
}

TEST(MyUtilsGeometry, DirectionsAndColours) {
  const engine::Vec3 fwd = engine::axis::forward;
  const engine::Vec3 up = engine::axis::up;
  // Right gives 1 and left -1; straight ahead and straight behind both give 0, so the result alone
  // cannot tell them apart.
  EXPECT_EQ(MyUtils::AngleDir(fwd, engine::axis::right, up), 1.0f);
  EXPECT_EQ(MyUtils::AngleDir(fwd, engine::axis::left, up), -1.0f);
  EXPECT_EQ(MyUtils::AngleDir(fwd, fwd, up), 0.0f);
  EXPECT_EQ(MyUtils::AngleDir(fwd, engine::axis::back, up), 0.0f);

  const engine::Vec2 ninety = MyUtils::DegreeToVector2(90.0f);
  EXPECT_NEAR(ninety.x, 0.0f, 1e-6f);
  EXPECT_NEAR(ninety.y, 1.0f, 1e-6f);

  EXPECT_EQ(MyUtils::HexToColor("FF0000"), engine::Vec4(1, 0, 0, 1));
  EXPECT_EQ(MyUtils::HexToColor("00ff80"), engine::Vec4(0, 1, 128.0f / 255.0f, 1));
  // Missing digits count as zero: 12 is 18 in hexadecimal and fills red, green and blue stay 0 and
  // alpha is 1.
  EXPECT_EQ(MyUtils::HexToColor("12"), engine::Vec4(18.0f / 255.0f, 0, 0, 1));  // short text: no crash
}

// The difference takes the short way round: from 170 to -170 is -340 by subtraction but 20 when
// wrapped, and the reverse gives -20.
TEST(CalculateAngle, SignedYawDifference) {
  struct Case {
    float fromYaw, toYaw, expected;
  };
  const Case cases[] = {{0, 0, 0}, {170, -170, 20}, {-170, 170, -20}, {0, 90, 90}, {0, -90, -90}, {45, 45, 0}};
  for (const Case& c : cases) {
    const float d = Strada_CalculateAngle::CalculateAngle(engine::EulerDegrees(0, c.fromYaw, 0),
                                                          engine::EulerDegrees(0, c.toYaw, 0));
    EXPECT_NEAR(d, c.expected, 1e-3f) << c.fromYaw << " -> " << c.toYaw;
  }
  EXPECT_EQ(Strada_CalculateAngle::ChaseAngle(engine::axis::forward, engine::axis::right, engine::axis::up), 1.0f);
}

}  // namespace
