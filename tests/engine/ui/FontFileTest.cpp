// A damaged font file never reaches the decoder: truncated, random, flipped, endless or not a
// file at all, it is refused with a warning, and the UI falls back to the bundled font.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/FontFileCheck.h"
#include "support/TempDir.h"

namespace {

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<unsigned char> Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class FontFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    good = Read(kDejaVu);
  }
  // Loads `bytes` as a font file; the warning it gives, if any, is kept in `log`.
  std::shared_ptr<engine::Font> LoadBytes(const std::vector<unsigned char>& bytes) {
    const std::filesystem::path file = dir.path() / "font.ttf";
    Write(file, bytes);
    testing::internal::CaptureStderr();
    auto font = engine::Font::Load(file, 16.0f);
    log = testing::internal::GetCapturedStderr();
    return font;
  }

  TempDir dir;
  std::vector<unsigned char> good;
  std::string log;
};

TEST_F(FontFileTest, TheBundledFontPasses) {
  EXPECT_EQ(engine::FontFileCheck::Problem(good), "");
  EXPECT_NE(engine::Font::Load(kDejaVu), nullptr);
}

// A cut through the tables the decoder reads is refused; one that only loses tables it never
// reads (those at the end of the file) leaves a font that works.
TEST_F(FontFileTest, TruncatedFontsAreRefusedWithAWarning) {
  for (const size_t length : {size_t{0}, size_t{1}, size_t{11}, size_t{12}, size_t{100}, size_t{1000}, size_t{20000},
                              good.size() / 2}) {
    SCOPED_TRACE(length);
    EXPECT_EQ(LoadBytes({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)}), nullptr);
    EXPECT_NE(log.find("cannot read font"), std::string::npos) << log;
  }
  for (size_t length = good.size() - 1; length > good.size() - 40000; length -= 997) {
    SCOPED_TRACE(length);
    LoadBytes({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)});
  }
}

TEST_F(FontFileTest, RandomBytesAreRefused) {
  std::mt19937 random(7);
  std::vector<unsigned char> noise(50000);
  for (unsigned char& b : noise) b = static_cast<unsigned char>(random());
  EXPECT_EQ(LoadBytes(noise), nullptr);
  EXPECT_NE(log.find("not a TrueType font"), std::string::npos) << log;
  // The right first four bytes, then noise.
  std::copy(good.begin(), good.begin() + 4, noise.begin());
  EXPECT_EQ(LoadBytes(noise), nullptr);
}

// Every flipped byte either leaves a font the decoder reads safely or is refused; under the
// sanitizers a read outside the data would stop the test.
TEST_F(FontFileTest, FlippedBytesNeverLeadTheDecoderOutOfTheFile) {
  std::mt19937 random(11);
  int refused = 0;
  for (int i = 0; i < 60; ++i) {
    std::vector<unsigned char> spoilt = good;
    // Half in the table directory and the first tables, half anywhere.
    const size_t span = i % 2 ? spoilt.size() : std::min<size_t>(spoilt.size(), 4096);
    for (int flips = 0; flips < 4; ++flips) spoilt[random() % span] ^= static_cast<unsigned char>(1 + random() % 255);
    refused += LoadBytes(spoilt) == nullptr;
  }
  EXPECT_GT(refused, 0) << "some of the damage is refused";
}

// Found by fuzzing, each a font that passes the file check: a glyph whose points lie outside
// the box in its header tripped an assertion in stb_truetype's rasterizer, which sizes the
// glyph's bitmap from that box; a box turned inside out handed its rectangle packer a negative
// size, which crashed it.
TEST_F(FontFileTest, GlyphBoxesThatTheDecoderTrustsAreChecked) {
  const std::filesystem::path corpus = std::filesystem::path(STRADA_SOURCE_DIR) / "fuzz" / "corpus" / "FontFuzz";
  EXPECT_NE(LoadBytes(Read(corpus / "square.ttf")), nullptr) << "the well-formed seed loads: " << log;
  const struct {
    const char* file;
    const char* says;
  } found[] = {{"glyph-outside-its-box.ttf", "a glyph's outline leaves its box"},
               {"glyph-box-inside-out.ttf", "a glyph's box is inside out"}};
  for (const auto& [file, says] : found) {
    SCOPED_TRACE(file);
    const std::vector<unsigned char> bytes = Read(corpus / file);
    EXPECT_EQ(engine::FontFileCheck::Problem(bytes), "") << "the file itself reads safely";
    EXPECT_EQ(LoadBytes(bytes), nullptr);
    EXPECT_NE(log.find(says), std::string::npos) << log;
  }
}

TEST_F(FontFileTest, WhatIsNoFileIsRefusedWithoutReadingForEver) {
  for (const std::filesystem::path& path : {std::filesystem::path("/dev/zero"), dir.path(), dir.path() / "missing.ttf"}) {
    SCOPED_TRACE(path);
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine::Font::Load(path), nullptr);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cannot read font " + path.string()), std::string::npos) << log;
  }
}

TEST_F(FontFileTest, TheUiFallsBackToTheBundledFont) {
  const std::filesystem::path broken = dir.path() / "broken.ttf";
  Write(broken, {good.begin(), good.begin() + 5000});
  engine::Font::SetDefaultPath(broken);
  testing::internal::CaptureStderr();
  const std::shared_ptr<engine::Font> font = engine::Font::Default();
  log = testing::internal::GetCapturedStderr();
  engine::Font::SetDefaultPath({});
  EXPECT_NE(font, nullptr) << "texts still draw";
  EXPECT_NE(log.find("using the bundled font"), std::string::npos) << log;
}

}  // namespace
