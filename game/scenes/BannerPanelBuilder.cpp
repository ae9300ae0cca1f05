#include "game/scenes/BannerPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GeneralManager.h"
#include "game/scenes/UiParts.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {

const Color kPanel{0.04f, 0.05f, 0.1f, 0.85f};
const Color kEdge{1.0f, 0.8f, 0.1f, 1.0f};
const Color kDetail{1.0f, 0.85f, 0.3f, 1.0f};
constexpr int kAboveEveryOtherCanvas = 20;
const engine::Vec2 kPanelSize{440.0f, 132.0f};
// Its top-left corner hangs from the middle of the left edge: shown (670, 192) puts it in the
// upper right, clear of the car and of the panels along the top. It waits off the right edge.
const engine::Vec2 kAnchor{0.0f, 0.5f};
const engine::Vec2 kPivot{0.0f, 1.0f};
const engine::Vec2 kHiddenPosition{1300.0f, 192.0f};

}  // namespace

void BannerPanelBuilder::Build(GeneralManager& manager) {
  GameObject& canvas = UiParts::Canvas("BannerCanvas", kAboveEveryOtherCanvas);
  canvas.transform().SetParent(&manager.transform());
  GameObject& panel = UiParts::Element(canvas.transform(), "Banneri", kAnchor, kPivot, kHiddenPosition, kPanelSize);
  UiParts::Fill(panel.transform(), "Back", kPanel);
  UiParts::Frame(panel.transform(), "Edge", {0, 0}, {1, 1}, kEdge, 4.0f);
  GameObject& title = UiParts::Element(panel.transform(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -6}, {420, 84});
  GameObject& detail = UiParts::Element(panel.transform(), "Detail", {0.5f, 0}, {0.5f, 0}, {0, 4}, {420, 40});
  manager.banneri = &panel;
  manager.bannerTitle = &UiParts::Label(title.transform(), "BannerTitle", "", 34, TextAnchor::MiddleCenter);
  manager.bannerUnlockName = &UiParts::Label(detail.transform(), "BannerUnlockName", "", 30, TextAnchor::MiddleCenter, kDetail);
}
