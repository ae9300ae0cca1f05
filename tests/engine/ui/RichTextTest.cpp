/*
 * Checks that ParseRichText splits a string with colour tags into runs of text and colour, and
 * that ParseHexColor accepts or refuses single values. Both parser tests walk a table of inputs
 * and compare the complete run list, so text, colours and the merging of neighbours are all
 * covered. A tag that cannot be used must survive as visible text in the base colour.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

const Color kBase = colors::white;
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreenHalf{0.0f, 1.0f, 0.0f, 128.0f / 255.0f};

struct RichCase {
  const char* name;
  const char* text;
  std::vector<TextRun> runs;
};

TEST(RichText, ParsesTagsIntoColouredRuns) {
  const RichCase cases[] = {
      {"plain", "SCORE 100", {{"SCORE 100", kBase}}},
      {"six digits", "A<color=#ff0000>B</color>C", {{"A", kBase}, {"B", kRed}, {"C", kBase}}},
      {"eight digits, upper case", "<color=#00FF0080>go</color>", {{"go", kGreenHalf}}},
      {"quoted value", "<color=\"#ff0000\">x</color>", {{"x", kRed}}},
      {"nested", "<color=#ff0000>a<color=#00ff0080>b</color>c</color>d",
       {{"a", kRed}, {"b", kGreenHalf}, {"c", kRed}, {"d", kBase}}},
      {"same colour joins", "<color=#ffffff>a</color>b", {{"ab", kBase}}},
      {"empty tag body", "a<color=#ff0000></color>b", {{"ab", kBase}}},
  };
  // One vector serves all the cases, so the parser has to replace its contents; appending would
  // fail the second case.
  std::vector<TextRun> runs;
  for (const RichCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParseRichText(c.text, kBase, runs);
    EXPECT_EQ(runs, c.runs);
  }
}

TEST(RichText, MalformedOrUnpairedTagsStayAsPlainText) {
  // A closing tag pairs with the nearest open one. With two opens and one close, the inner pair
  // colours b while the outer tag stays as text and joins the a behind it.
  const RichCase cases[] = {
      {"five hex digits", "<color=#12345>x</color>", {{"<color=#12345>x</color>", kBase}}},
      {"not hex", "<color=#gg0000>x</color>", {{"<color=#gg0000>x</color>", kBase}}},
      {"no hash", "<color=ff0000>x</color>", {{"<color=ff0000>x</color>", kBase}}},
      {"unterminated tag", "<color=#ff0000 x", {{"<color=#ff0000 x", kBase}}},
      {"never closed", "<color=#ff0000>x", {{"<color=#ff0000>x", kBase}}},
      {"stray close", "x</color>y", {{"x</color>y", kBase}}},
      {"extra close after a pair", "<color=#ff0000>x</color></color>", {{"x", kRed}, {"</color>", kBase}}},
      {"outer never closed, inner pair works", "<color=#ff0000>a<color=#00ff0080>b</color>",
       {{"<color=#ff0000>a", kBase}, {"b", kGreenHalf}}},
      {"lone angle bracket", "1 < 2", {{"1 < 2", kBase}}},
      {"other tag", "<b>bold</b>", {{"<b>bold</b>", kBase}}},
  };
  std::vector<TextRun> runs;
  for (const RichCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParseRichText(c.text, kBase, runs);
    EXPECT_EQ(runs, c.runs);
  }
}

TEST(RichText, HexColours) {
  Color c;
  // Six digits leave alpha at 1; 0x33 is 51, so red is 51/255 = 0.2. The refused lengths lie on
  // both sides of the valid six and eight digits.
  ASSERT_TRUE(ParseHexColor("#336699", c));
  EXPECT_EQ(c, Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f));
  for (const char* bad : {"", "#", "#12345", "#1234567", "336699", "#33669g", "#3366991234"}) {
    EXPECT_FALSE(ParseHexColor(bad, c)) << bad;
  }
}

}  // namespace
}  // namespace engine
