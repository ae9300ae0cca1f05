/*
 * Pins down the text that colours and booleans are stored as, the strict Base64 codec beneath it
 * and the key names built from stages, cars and colours. The store tests write through StoreCodec
 * and read the raw value through Prefs, or plant a raw value and read it through StoreCodec, so
 * the format is fixed from both sides and not merely consistent with itself. The Base64 and key
 * name tests touch no stored value and run without the fixture.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "ProgressionFixture.h"
#include "engine/store/Prefs.h"
#include "game/progression/StoreCodec.h"
#include "game/progression/StoreKeys.h"

namespace {

using StoreCodecTest = ProgressionTest;

// Builds a stored text straight from bytes, which lets the tests plant lengths and kind bytes that
// SetColor would not write.
std::string Base64Of(std::vector<uint8_t> bytes) { return StoreCodec::EncodeBase64(bytes); }

TEST_F(StoreCodecTest, ColoursRoundTripBitExactThroughAReopen) {
  // Values that a detour through decimal text or a rounding step could change: 0.1 has no exact
  // float form, nextafter gives the very next float above 0.5, and the rest cover negative zero, a
  // subnormal and the largest float.
  const std::vector<engine::Vec4> colours = {
      {1.0f, 0.0f, 0.0f, 1.0f},
      {0.1f, 0.2f, 0.3f, 0.4f},
      {std::nextafter(0.5f, 1.0f), -0.0f, 1e-30f, 123456.7f},
      {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(), -1.0f, 0.0f},
  };
  for (size_t i = 0; i < colours.size(); ++i) {
    StoreCodec::SetColor("colour" + std::to_string(i), colours[i]);
  }
  engine->Frame();
  engine.reset();
  store.reset();
  OpenStore();
  for (size_t i = 0; i < colours.size(); ++i) {
    // The fallback of 9 in each channel matches none of the colours, so a read that failed cannot
    // pass as a good one.
    const engine::Vec4 read = StoreCodec::GetColor("colour" + std::to_string(i), engine::Vec4(9.0f));
    for (int c = 0; c < 4; ++c) {
      // Compared as bits because == holds -0.0 and 0.0 equal and would miss a lost sign.
      EXPECT_EQ(std::bit_cast<uint32_t>(read[c]), std::bit_cast<uint32_t>(colours[i][c])) << i << ", channel " << c;
    }
  }
}

TEST_F(StoreCodecTest, TheStoredTextIsKindByteThenFourLittleEndianSingles) {
  StoreCodec::SetColor("red", {1.0f, 0.0f, 0.0f, 1.0f});
  // 0x00, then 1.0f = 00 00 80 3f, 0.0f, 0.0f, 1.0f.
  EXPECT_EQ(engine::Prefs::GetString("red"), Base64Of({0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3f}));
  EXPECT_EQ(engine::Prefs::GetString("red"), "AAAAgD8AAAAAAAAAAAAAgD8=");
}

TEST_F(StoreCodecTest, ColourValuesThatDoNotDecode) {
  const engine::Vec4 fallback{0.5f, 0.5f, 0.5f, 1.0f};
  // One kind byte and three floats: 1 + 3 * 4 = 13, where a full colour takes 1 + 4 * 4 = 17.
  const std::vector<uint8_t> threeFloats(13, 0);
  // The right length for a colour, so the kind byte is the single thing wrong with it.
  std::vector<uint8_t> notFloats(17, 0);
  notFloats[0] = static_cast<uint8_t>(StoreCodec::ArrayType::Int32);
  struct Case {
    const char* what;
    std::string stored;
    engine::Vec4 expected;
    const char* logged;  // empty: nothing logged
  };
  // Two outcomes are kept apart. Text that decodes but does not hold four floats gives the zero
  // colour, and text that is not valid Base64 gives the caller's fallback. Of the rows with stored
  // bytes, 13 bytes make whole floats and pass silently, while 16 leave 15 after the kind byte,
  // which is not a multiple of 4, and are logged as corrupt.
  const Case cases[] = {
      {"13 bytes: three floats", Base64Of(threeFloats), engine::Vec4(0.0f), ""},
      {"16 bytes", Base64Of(std::vector<uint8_t>(16, 0)), engine::Vec4(0.0f), "Corrupt preference file for key"},
      {"no bytes", "", engine::Vec4(0.0f), "Corrupt preference file for key"},
      {"an integer array", Base64Of(notFloats), engine::Vec4(0.0f), "key is not a Float array"},
      {"not Base64", "*not base64*", fallback, "Corrupt preference file for key"},
      {"bad padding", "AAA=A===", fallback, "Corrupt preference file for key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Prefs::SetString("key", c.stored);
    // The capture spans the read alone, so the log holds nothing but what GetColor wrote.
    testing::internal::CaptureStderr();
    const engine::Vec4 read = StoreCodec::GetColor("key", fallback);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read, c.expected);
    if (*c.logged) {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    } else {
      EXPECT_EQ(log, "");
    }
    EXPECT_EQ(engine::Prefs::GetString("key"), c.stored) << "a bad value is left as it was";
  }
  EXPECT_EQ(StoreCodec::GetColor("absent", fallback), fallback);
}

TEST_F(StoreCodecTest, BooleansAreOneAndZero) {
  EXPECT_TRUE(StoreCodec::SetBool("on", true));
  StoreCodec::SetBool("off", false);
  EXPECT_EQ(engine::Prefs::GetInt("on"), 1);
  // The default differs from the expected value, here and in the GetBool checks below, so that a
  // missing key would show up instead of passing by chance.
  EXPECT_EQ(engine::Prefs::GetInt("off", 7), 0);
  engine::Prefs::SetInt("two", 2);
  EXPECT_TRUE(StoreCodec::GetBool("on"));
  EXPECT_FALSE(StoreCodec::GetBool("off", true));
  EXPECT_FALSE(StoreCodec::GetBool("two", true)) << "only exactly 1 is true";
  EXPECT_TRUE(StoreCodec::GetBool("absent", true));
  EXPECT_FALSE(StoreCodec::GetBool("absent", false));
}

TEST(StoreCodecBase64, MatchesTheStandardAlphabetAndPadding) {
  const std::string text = "any carnal pleas";
  struct Case {
    size_t length;
    const char* encoded;
  };
  // The lengths cover each padding form: 16 bytes leave one over and need two signs, 15 divide by
  // three and need none, 14 leave two over and need one.
  const Case cases[] = {
      {16, "YW55IGNhcm5hbCBwbGVhcw=="}, {15, "YW55IGNhcm5hbCBwbGVh"}, {14, "YW55IGNhcm5hbCBwbGU="}, {0, ""}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes(text.begin(), text.begin() + static_cast<long>(c.length));
    EXPECT_EQ(StoreCodec::EncodeBase64(bytes), c.encoded);
    EXPECT_EQ(StoreCodec::DecodeBase64(c.encoded), bytes);
  }
  // Rejected in turn for a length that is not a multiple of 4, for padding in the middle and for a
  // character outside the alphabet. A trailing line break is not skipped.
  EXPECT_FALSE(StoreCodec::DecodeBase64("YW5"));
  EXPECT_FALSE(StoreCodec::DecodeBase64("Y=55"));
  EXPECT_FALSE(StoreCodec::DecodeBase64("YW5\n"));
  // Found by fuzzing: bits the padding drops were ignored, so "YW4=" and "YW5=" read the same.
  // Only the text EncodeBase64 writes is read.
  EXPECT_TRUE(StoreCodec::DecodeBase64("YW4="));
  // One padding sign leaves two spare bits in the last character and they must be zero: 4 has
  // value 56, which ends in 00, and 5 has value 57, which ends in 01.
  EXPECT_FALSE(StoreCodec::DecodeBase64("YW5="));
  // Two padding signs leave four spare bits: Q is 16, which ends in 0000, and R is 17, which ends
  // in 0001.
  EXPECT_FALSE(StoreCodec::DecodeBase64("YR=="));
  EXPECT_TRUE(StoreCodec::DecodeBase64("YQ=="));
}

TEST(StoreKeyNames, ColourTextAndBuiltKeyNames) {
  EXPECT_EQ(StoreKeys::ColorText({1.0f, 0.0f, 0.0f, 1.0f}), "RGBA(1.000, 0.000, 0.000, 1.000)");
  // Channels are rounded to three decimals, so 0.9999 and 1.0 give the same text. Colours that
  // close share one key wherever this text is part of a key name.
  EXPECT_EQ(StoreKeys::ColorText({0.25f, 0.5f, 0.75f, 0.9999f}), "RGBA(0.250, 0.500, 0.750, 1.000)");
  EXPECT_EQ(
      StoreKeys::CarOwnedColor.For(StoreKeys::CarInstanceName("Rocket"), "RGBA(1.000, 0.000, 0.000, 1.000)").name(),
      "Rocket(Clone)OwnedColorRGBA(1.000, 0.000, 0.000, 1.000)");
  EXPECT_EQ(StoreKeys::CarOwnedWheel.For("Rocket(Clone)", "3").name(), "Rocket(Clone)OwnedWheel3");
  EXPECT_EQ(StoreKeys::StageBought.For(LevelName::SunnyCoast).name(), "SunnyCoastBought");
  EXPECT_EQ(StoreKeys::StageBest.For(LevelName::MotorBay).name(), "bestMotorBay");
  // A value with no stage behind it gives an empty name, not the bare suffix "Bought".
  EXPECT_EQ(StoreKeys::StageBought.For(static_cast<LevelName>(12)).name(), "");
}

}  // namespace
