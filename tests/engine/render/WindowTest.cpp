/*
 * Checks the window without a display, the quality levels and the fitting of a picture into the
 * drawable area. The configs set a size at most, and the first test confirms that such a window is
 * headless, so no test here needs a screen.
 */
#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

TEST(HeadlessWindow, AnswersWithTheConfiguredSizeAndTakesNewResolutions) {
  WindowConfig config;
  config.width = 2400;
  config.height = 1080;
  Window window(config);
  EXPECT_TRUE(window.headless());
  EXPECT_EQ(Window::Current(), &window);
  EXPECT_EQ(window.width(), 2400);
  EXPECT_EQ(window.height(), 1080);
  window.SetResolution(1280, 576, true);
  EXPECT_EQ(window.width(), 1280);
  EXPECT_EQ(window.height(), 576);
  EXPECT_TRUE(window.fullscreen());
  EXPECT_EQ(window.drawableWidth(), 1280);
  EXPECT_FALSE(window.vSyncActive()) << "no swap control without a window";
}

TEST(HeadlessWindow, RefusesSizesBelowOnePixel) {
  WindowConfig config;
  config.width = 720;
  config.height = 324;
  Window window(config);
  // The first pair spells out its type and the others take it from there. A refusal must leave
  // both sides alone: {100, 0} may not change the width on its own.
  for (const auto& [w, h] : {std::pair{0, 100}, {100, 0}, {-5, -5}}) {
    window.SetResolution(w, h, false);
    EXPECT_EQ(window.width(), 720);
    EXPECT_EQ(window.height(), 324);
  }
}

TEST(HeadlessWindow, QualityLevelsClampAndChangeRenderCost) {
  Window window{WindowConfig{}};
  // Levels arrive as plain numbers, and one outside the range lands on the nearest end.
  window.SetQualityLevel(-3);
  EXPECT_EQ(window.qualityLevel(), QualityLevel::Low);
  window.SetQualityLevel(99);
  EXPECT_EQ(window.qualityLevel(), QualityLevel::High);
  const QualityProfile low = QualityProfile::For(QualityLevel::Low);
  const QualityProfile medium = QualityProfile::For(QualityLevel::Medium);
  const QualityProfile high = QualityProfile::For(QualityLevel::High);
  EXPECT_LT(low.drawDistance, medium.drawDistance);
  EXPECT_LT(medium.drawDistance, high.drawDistance);
  EXPECT_FALSE(low.blobShadows);
  EXPECT_LT(low.maxSpotLights, high.maxSpotLights);
}

TEST(QualityNames, AreReadInAnyLetterCaseAndNothingElseIsALevel) {
  EXPECT_EQ(ParseQualityName("low"), QualityLevel::Low);
  EXPECT_EQ(ParseQualityName("MEDIUM"), QualityLevel::Medium);
  EXPECT_EQ(ParseQualityName("hIgH"), QualityLevel::High);
  // The whole word has to match: no prefix, no trimming of the space in "Low ", no level given by
  // number.
  for (const char* word : {"", "lo", "lowest", "Low ", "2", "ultra"}) {
    EXPECT_EQ(ParseQualityName(word), std::nullopt) << "'" << word << "'";
  }
  // Relies on the levels being numbered from 0 without gaps.
  for (int i = 0; i < kQualityLevelCount; ++i) {
    const auto level = static_cast<QualityLevel>(i);
    EXPECT_EQ(ParseQualityName(QualityName(level)), level) << "a level's own name reads back";
  }
}

TEST(HeadlessWindow, CurrentFollowsTheLatestWindowAlive) {
  Window outer{WindowConfig{}};
  {
    // When the inner window goes, Current must return to the outer one, not stay on a destroyed
    // window or turn null.
    Window inner{WindowConfig{}};
    EXPECT_EQ(Window::Current(), &inner);
  }
  EXPECT_EQ(Window::Current(), &outer);
}

TEST(HeadlessWindow, GetsTheNullRenderer) {
  Window window{WindowConfig{}};
  const auto renderer = Renderer::Create(window);
  EXPECT_FALSE(renderer->drawsFrames());
  EXPECT_FALSE(renderer->RequestScreenshot("never.png"));
  renderer->Render();  // draws nothing, needs no GL
}

struct ViewportCase {
  const char* name;
  int drawableWidth, drawableHeight, width, height;
  // The picture's left, bottom or top offset, then its width and height, in drawable pixels.
  glm::ivec4 expected;
};

TEST(Viewport, KeepsTheResolutionsAspectInsideTheDrawable) {
  // The picture grows by the smaller of the two side ratios and is centred. For 1280x576 in
  // 1920x1080 the ratios are 1.5 and 1.875, so it becomes 1920x864 and leaves (1080 - 864) / 2 =
  // 108 above and below.
  const ViewportCase cases[] = {
      {"exact fit", 1280, 576, 1280, 576, {0, 0, 1280, 576}},
      {"wide picture in a 16:9 window: bars above and below", 1920, 1080, 1280, 576, {0, 108, 1920, 864}},
      {"square window", 1000, 1000, 720, 324, {0, 275, 1000, 450}},
      {"portrait picture: bars left and right", 1920, 1080, 324, 720, {717, 0, 486, 1080}},
      {"hi-DPI drawable twice the window", 2560, 1440, 1280, 720, {0, 0, 2560, 1440}},
  };
  for (const ViewportCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Window::FitViewport(c.drawableWidth, c.drawableHeight, c.width, c.height), c.expected);
  }
}

TEST(Viewport, DrawablePixelsMapBackToTheResolution) {
  WindowConfig config;
  config.width = 720;
  config.height = 324;
  Window window(config);
  // Without a display the drawable has the size of the resolution, so the far corner maps onto
  // itself.
  const Vec2 corner = window.DrawableToScreen({720.0f, 324.0f});
  EXPECT_NEAR(corner.x, 720.0f, 1e-3f);
  EXPECT_NEAR(corner.y, 324.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
