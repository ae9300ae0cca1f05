/*
 * Lays out two rows of option buttons, quality above resolution, under a root that fills the given
 * parent. Each quality button carries its own Strada_GraphicsLevel, while the resolution buttons
 * share one ButtonHelper on the root. Click handlers hold these components through Refs and do
 * nothing once they are gone.
 */
#include "game/scenes/GraphicsOptionsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "game/app/ResolutionLabel.h"
#include "game/app/Strada_GraphicsLevel.h"
#include "game/garage/ButtonHelper.h"
#include "game/scenes/MenuParts.h"
#include "game/scenes/UiParts.h"

using engine::GameObject;
using engine::TextAnchor;
using MenuParts::OptionButton;
using MenuParts::OptionHeading;
using UiParts::Element;
using UiParts::Label;

void GraphicsOptionsBuilder::Build(engine::Transform& parent) {
  GameObject& root = *engine::CreateObject("GraphicsOptions", &parent);
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* helper = root.AddComponent<ButtonHelper>();
  OptionHeading(root.transform(), "QUALITY", 0.0f);
  const struct {
    const char* caption;
    graphicsLevel level;
  } levels[] = {{"LOW", graphicsLevel::Low}, {"MEDIUM", graphicsLevel::Medium}, {"HIGH", graphicsLevel::High}};
  // The buttons start at 180 and step by 160, giving 180, 340 and 500 in both rows.
  float x = 180.0f;
  for (const auto& level : levels) {
    engine::UiButton& button = OptionButton(root.transform(), level.caption, x, 0.0f);
    auto* option = button.gameObject().AddComponent<Strada_GraphicsLevel>();
    option->_graphicsLevel = level.level;
    // The option also gets its button's caption, so it can reach the text it belongs to.
    option->text = &MenuParts::CaptionOf(button);
    button.onClick.Subscribe([option = engine::Ref<Strada_GraphicsLevel>(option)] {
      if (option) option->OnClick();
    });
    x += 160.0f;
  }
  OptionHeading(root.transform(), "RESOLUTION", -64.0f);
  const struct {
    const char* caption;
    void (ButtonHelper::*press)();
  } presets[] = {{"LOWEST", &ButtonHelper::ResolutionMin}, {"NEXT", &ButtonHelper::ResolutionChange},
                 {"HIGHEST", &ButtonHelper::ResolutionMax}};
  x = 180.0f;
  for (const auto& preset : presets) {
    engine::UiButton& button = OptionButton(root.transform(), preset.caption, x, -64.0f);
    // `press` is copied because the presets array ends with this function. Calling through a
    // member pointer needs the plain pointer, hence get().
    button.onClick.Subscribe([h = engine::Ref<ButtonHelper>(helper), press = preset.press] {
      if (ButtonHelper* live = h.get()) (live->*press)();
    });
    x += 160.0f;
  }
  // Takes the place after the third button, at 660. With its width of 180 it ends at 840, and with
  // its height of 52 at -116, the size of the area the options page provides.
  GameObject& shown = Element(root.transform(), "Resolution", {0.0f, 1.0f}, {0.0f, 1.0f}, {660.0f, -64.0f}, {180.0f, 52.0f});
  Label(shown.transform(), "Text", "", 22.0f, TextAnchor::MiddleLeft).gameObject().AddComponent<ResolutionLabel>();
}
