/*
 * Draws single UI graphics into an OverlayBatch and judges them by the triangles they leave there,
 * without a renderer. The Geometry fixture lays out one square in its constructor; each test then
 * adds an Image or Text to it, changes its fields and calls Draw again. The helpers reduce the
 * batch to a covered area and a bounding box, which are compared with the square's known edges.
 */
#include <filesystem>

#include "UiTestScene.h"
#include "engine/render/OverlayBatch.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Sums half the cross product of two edges for each three vertices. Winding does not matter
// because of the abs, but overlapping triangles count twice, so a matching total also speaks
// against overdraw.
float Area(const OverlayBatch& batch) {
  float area = 0.0f;
  const auto& v = batch.vertices();
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

// An empty batch yields 1e9 here and -1e9 from Highest, so tests that may draw nothing check
// vertices() instead.
Vec2 Lowest(const OverlayBatch& batch) {
  Vec2 lo(1e9f);
  for (const OverlayVertex& v : batch.vertices()) lo = glm::min(lo, v.position);
  return lo;
}

Vec2 Highest(const OverlayBatch& batch) {
  Vec2 hi(-1e9f);
  for (const OverlayVertex& v : batch.vertices()) hi = glm::max(hi, v.position);
  return hi;
}

// A 200 x 200 square centred on the screen (640, 360).
class Geometry : public UiTest {
 protected:
  // The frame must come after Element, since it computes the rectangle that Draw relies on. At the
  // reference size the scale is 1, so the square spans x 540 to 740 and y 260 to 460.
  Geometry() {
    object = Element("Square", {0, 0}, {200, 200});
    engine_.Frame();
  }
  void Draw(Graphic& graphic) {
    // Without clearing, the area and bounds would include the previous draw.
    batch.Clear();
    graphic.Draw(batch, *object->GetComponent<RectTransform>(), 1.0f);
  }
  GameObject* object;
  OverlayBatch batch;
};

TEST_F(Geometry, HorizontalFillDrawsAStripFromItsOrigin) {
  Image* image = object->AddComponent<Image>();
  // 0.65 of 200 is 130 pixels: 540 to 670 from the left origin, 610 to 740 once fillOrigin is 1.
  image->fillMethod = FillMethod::Horizontal;
  image->fillAmount = 0.65f;
  Draw(*image);
  EXPECT_NEAR(Lowest(batch).x, 540.0f, 1e-3f);
  EXPECT_NEAR(Highest(batch).x, 540.0f + 130.0f, 1e-3f);
  image->fillOrigin = 1;
  Draw(*image);
  EXPECT_NEAR(Lowest(batch).x, 740.0f - 130.0f, 1e-3f);
  image->fillAmount = 0.0f;
  Draw(*image);
  EXPECT_TRUE(batch.vertices().empty());
  image->fillAmount = 7.0f;  // clamped
  Draw(*image);
  EXPECT_NEAR(Area(batch), 200.0f * 200.0f, 1e-1f);
}

// A faded-out panel would still cost every one of its pixels a blend that changes nothing.
TEST_F(Geometry, AFullyTransparentShapeIsLeftOutAndAFaintOneKept) {
  Image* image = object->AddComponent<Image>();
  image->color.a = 0.0f;
  Draw(*image);
  EXPECT_TRUE(batch.vertices().empty());
  // An empty run list matters as well as the vertices: a leftover run would be a draw with nothing
  // in it.
  EXPECT_TRUE(batch.runs().empty());
  image->color.a = 0.01f;
  Draw(*image);
  EXPECT_NEAR(Area(batch), 200.0f * 200.0f, 1e-2f);
  image->color.a = 0.0f;
  image->fillMethod = FillMethod::Radial360;
  image->fillAmount = 0.5f;
  Draw(*image);
  EXPECT_TRUE(batch.vertices().empty()) << "a radial fill too";
}

TEST_F(Geometry, RadialFillCoversItsShareClockwiseFromTwelve) {
  Image* image = object->AddComponent<Image>();
  image->fillMethod = FillMethod::Radial360;
  for (float fill : {0.25f, 0.5f, 0.75f, 1.0f}) {
    image->fillAmount = fill;
    Draw(*image);
    // The wedges must add up to the exact share of the square, corners included: 0.25 of 40000 is
    // 10000.
    EXPECT_NEAR(Area(batch), fill * 40000.0f, 40.0f) << fill;
  }
  image->fillAmount = 0.25f;
  Draw(*image);
  EXPECT_GE(Lowest(batch).x, 640.0f - 1e-3f) << "clockwise from twelve: the top-right quarter";
  EXPECT_GE(Lowest(batch).y, 360.0f - 1e-3f);
  image->fillOrigin = 1;
  Draw(*image);
  EXPECT_LE(Highest(batch).x, 640.0f + 1e-3f) << "counter-clockwise: the top-left quarter";
}

class TextLayout : public Geometry {
 protected:
  // Skipping in SetUp keeps the test bodies from running, so they can assume that a font exists.
  void SetUp() override {
    if (!Font::Default()) GTEST_SKIP() << "no UI font installed (fonts-dejavu-core)";
  }
  Text* MakeText(const std::string& content, TextAnchor alignment) {
    Text* text = object->AddComponent<Text>();
    text->text = content;
    text->fontSize = 30.0f;
    text->alignment = alignment;
    return text;
  }
};

TEST_F(TextLayout, AlignmentPlacesTheBlockInsideTheRectangle) {
  Text* text = MakeText("SCORE", TextAnchor::MiddleCenter);
  Draw(*text);
  ASSERT_FALSE(batch.vertices().empty());
  const Vec2 lo = Lowest(batch), hi = Highest(batch);
  // The bounds are those of the glyphs, not of the line box, hence tolerances of several pixels.
  EXPECT_NEAR((lo.x + hi.x) * 0.5f, 640.0f, 3.0f);
  EXPECT_NEAR((lo.y + hi.y) * 0.5f, 360.0f, 8.0f);
  text->alignment = TextAnchor::UpperRight;
  Draw(*text);
  EXPECT_NEAR(Highest(batch).x, 740.0f, 4.0f);
  EXPECT_LE(Highest(batch).y, 460.0f + 1e-3f);
  text->alignment = TextAnchor::LowerLeft;
  Draw(*text);
  EXPECT_NEAR(Lowest(batch).x, 540.0f, 4.0f);
  EXPECT_GE(Lowest(batch).y, 260.0f - 1e-3f);
}

TEST_F(TextLayout, LongLinesWrapAtSpacesInsideTheWidth) {
  Text* text = MakeText("NEAR MISS NEAR MISS NEAR MISS", TextAnchor::UpperLeft);
  Draw(*text);
  EXPECT_LE(Highest(batch).x, 740.0f + 1.0f);
  // Two lines of 30 pixels would end around 460 - 60 = 400, so ink below that needs a third line.
  EXPECT_LT(Lowest(batch).y, 460.0f - 2.0f * 30.0f) << "three lines or more";
  text->wrap = false;
  Draw(*text);
  EXPECT_GT(Highest(batch).x, 740.0f) << "without wrap the line runs past the edge";
}

TEST_F(TextLayout, ColourTagsColourTheirGlyphsAndNewlinesBreak) {
  Text* text = MakeText("A<color=#ff0000>B</color>\nC", TextAnchor::UpperLeft);
  text->color = colors::white;
  Draw(*text);
  // The newline adds no vertices, so A starts at index 0, B at 6 and C at 12.
  ASSERT_EQ(batch.vertices().size(), 3u * 6u);  // three glyphs, two triangles each
  EXPECT_EQ(batch.vertices()[0].color, colors::white);
  EXPECT_EQ(batch.vertices()[6].color, colors::red);
  EXPECT_LT(batch.vertices()[12].position.y, batch.vertices()[0].position.y) << "C sits on the next line";
  text->richText = false;
  Draw(*text);
  EXPECT_GT(batch.vertices().size(), 3u * 6u) << "tags drawn as text";
}

}  // namespace
}  // namespace engine
