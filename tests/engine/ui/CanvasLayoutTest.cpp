/*
 * Checks how a Canvas turns the screen size into a scale and how a RectTransform turns anchors,
 * pivot and size into a rectangle. The first two tests call ScaleFor and RectIn directly on tables
 * of cases, with no engine. The last two build objects under the fixture's canvas and run a frame,
 * because the layout pass is what fills in screenRect and layoutStamp.
 */
#include "UiTestScene.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

struct ScaleCase {
  const char* name;
  CanvasScaleMode mode;
  float match;
  Vec2 screen;
  float scale;
};

TEST(Canvas, ScaleFollowsTheScreenFromTheReferenceResolution) {
  // Width and height ratios are blended as powers, not averaged: 2560/1280 = 2 and 360/720 = 0.5
  // at match 0.5 give 2^0.5 * 0.5^0.5 = 1, where a plain mean would give 1.25.
  const ScaleCase cases[] = {
      {"reference size", CanvasScaleMode::ScaleWithScreenSize, 0.0f, {1280, 720}, 1.0f},
      {"half width, match width", CanvasScaleMode::ScaleWithScreenSize, 0.0f, {640, 720}, 0.5f},
      {"half width, match height", CanvasScaleMode::ScaleWithScreenSize, 1.0f, {640, 720}, 1.0f},
      {"2x wide 0.5x high, blended", CanvasScaleMode::ScaleWithScreenSize, 0.5f, {2560, 360}, 1.0f},
      {"first-start preset 720x324, match width", CanvasScaleMode::ScaleWithScreenSize, 0.0f, {720, 324}, 0.5625f},
      {"constant pixel size ignores the screen", CanvasScaleMode::ConstantPixelSize, 0.0f, {333, 999}, 2.0f},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    canvas.referenceResolution = {1280, 720};
    canvas.scaleMode = c.mode;
    canvas.matchWidthOrHeight = c.match;
    // Set in every case, so the ScaleWithScreenSize rows also prove that this factor is ignored in
    // their mode.
    canvas.scaleFactor = 2.0f;
    EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-5f);
  }
}

struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // inside a 400 x 200 parent at (100, 50)
};

TEST(RectTransform, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
  const Rect parent{{100, 50}, {400, 200}};
  // Y points up. For the top-left row the anchor is (100, 250), the offset moves it to (110, 240),
  // and a pivot at the top puts the lower edge 20 below, at 220. With stretched anchors sizeDelta
  // is added to the anchored span: 400 - 20 = 380 wide.
  const AnchorCase cases[] = {
      {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {{280, 140}, {40, 20}}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {40, 20}, {{110, 220}, {40, 20}}},
      {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 20}, {{455, 55}, {40, 20}}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {{110, 55}, {380, 190}}},
      {"stretched horizontally to 60%", {0, 0}, {0.6f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {{100, 50}, {240, 200}}},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.sizeDelta;
    const Rect r = rt.RectIn(parent);
    EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-4f);
    EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-4f);
    EXPECT_NEAR(r.size.x, c.expected.size.x, 1e-4f);
    EXPECT_NEAR(r.size.y, c.expected.size.y, 1e-4f);
  }
}

TEST_F(UiTest, LayoutScalesNestedElementsToTheScreen) {
  ui_.SetScreenSize({640.0f, 360.0f});  // half the reference: everything halves
  GameObject* panel = engine::CreateObject("Panel", &canvasObject_->transform());
  auto* panelRect = panel->AddComponent<RectTransform>();
  panelRect->Place({1.0f, 1.0f}, {-20.0f, -20.0f}, {400.0f, 100.0f});
  // With the pivot in the top-right corner the panel extends left and down from the anchored
  // point.
  panelRect->pivot = {1.0f, 1.0f};
  panel->AddComponent<Image>();
  GameObject* bar = engine::CreateObject("Bar", &panel->transform());
  auto* barRect = bar->AddComponent<RectTransform>();
  barRect->Stretch(10.0f);
  bar->transform().SetLocalScale({0.5f, 1.0f, 1.0f});  // scales about its centre pivot
  engine_.Frame();

  const Rect& p = panelRect->screenRect();
  EXPECT_NEAR(p.min.x, 430.0f, 1e-3f);  // (1280 - 20 - 400) / 2
  EXPECT_NEAR(p.min.y, 300.0f, 1e-3f);  // (720 - 20 - 100) / 2
  EXPECT_NEAR(p.size.x, 200.0f, 1e-3f);
  const Rect& b = barRect->screenRect();
  EXPECT_NEAR(b.size.x, 95.0f, 1e-3f);  // (400 - 20) / 2 * 0.5
  EXPECT_NEAR(b.size.y, 40.0f, 1e-3f);
  EXPECT_NEAR(b.center().x, p.center().x, 1e-3f);
}

TEST_F(UiTest, InactiveBranchesAreNotLaidOut) {
  GameObject* hidden = Element("Hidden", {0, 0}, {10, 10});
  GameObject* child = Element("Child", {0, 0}, {10, 10}, &hidden->transform());
  // Switched off before the first frame, so a stamp still at 0 shows that the child, itself
  // active, was skipped through its parent.
  hidden->SetActive(false);
  engine_.Frame();
  EXPECT_EQ(child->GetComponent<RectTransform>()->layoutStamp(), 0u);
}

}  // namespace
}  // namespace engine
