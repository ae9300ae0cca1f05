/*
 * Draws the shared background and the game's title for the simple screens. `Build` makes a
 * separate canvas with a painted stage picture under a dark veil, and `Wordmark` adds the name to
 * a canvas of the caller's. The two are independent of each other.
 */
#include "game/scenes/TitleBackdrop.h"

#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/StageContent.h"
#include "game/scenes/StagePicture.h"
#include "game/scenes/UiParts.h"

engine::GameObject& TitleBackdrop::Build() {
  engine::GameObject& canvas = UiParts::Canvas("BackdropCanvas", -10);
  engine::Image& picture = UiParts::Fill(canvas.transform(), "Picture", engine::Color(0.08f, 0.1f, 0.16f, 1.0f));
  try {
    // The dark fill colour would tint the picture, so it turns white only once painting has
    // succeeded. If the stage data is bad, the plain dark fill remains and the screen still works.
    picture.texture = StagePicture::Paint(StageContent::Load(LevelNameText(LevelName::MotorBay)), LevelName::MotorBay);
    picture.color = engine::colors::white;
  } catch (const engine::AssetError& e) {
    engine::Log::Warning(e.what());
  }
  UiParts::Fill(canvas.transform(), "Veil", engine::Color(0.02f, 0.03f, 0.07f, 0.55f));
  return canvas;
}

// `y` is the wordmark's height above the canvas centre. The rule and the strapline hang 78 and 112
// below it, so at 80 they come to 2 and -32.
void TitleBackdrop::Wordmark(engine::GameObject& canvas, float y) {
  engine::Transform& parent = canvas.transform();
  MenuParts::Label(parent, "Wordmark", "STRADA", {0.5f, 0.5f}, {0, y}, {900, 150}, 140, engine::TextAnchor::MiddleCenter);
  engine::GameObject& rule = UiParts::Element(parent, "Rule", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y - 78}, {420, 6});
  rule.AddComponent<engine::Image>(MenuParts::kAccent)->raycastTarget = false;
  MenuParts::Label(parent, "Strapline", "HIGHWAY RACING THROUGH TRAFFIC", {0.5f, 0.5f}, {0, y - 112}, {900, 40}, 28,
                   engine::TextAnchor::MiddleCenter, MenuParts::kMuted);
}
