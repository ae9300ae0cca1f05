#include "game/scenes/GraphicsOptionsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "game/app/ResolutionLabel.h"
#include "game/app/Strada_GraphicsLevel.h"
#include "game/garage/ButtonHelper.h"
#include "game/scenes/UiParts.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using UiParts::Element;
using UiParts::Label;

namespace {

const Color kButton{0.16f, 0.2f, 0.32f, 1.0f};
const Vec2 kTopLeft{0.0f, 1.0f};

engine::UiButton& OptionButton(engine::Transform& parent, const std::string& caption, float x, float y,
                               engine::Text** labelOut = nullptr) {
  GameObject& object = Element(parent, caption, kTopLeft, kTopLeft, {x, y}, {150.0f, 52.0f});
  object.AddComponent<engine::Image>(kButton);
  engine::Text& label = Label(object.transform(), "Caption", caption, 22.0f, TextAnchor::MiddleCenter);
  if (labelOut) *labelOut = &label;
  return *object.AddComponent<engine::UiButton>();
}

void Heading(engine::Transform& parent, const std::string& text, float y) {
  GameObject& heading = Element(parent, text, kTopLeft, kTopLeft, {0.0f, y}, {180.0f, 52.0f});
  Label(heading.transform(), "Text", text, 22.0f, TextAnchor::MiddleLeft, Color(0.68f, 0.73f, 0.82f, 1.0f));
}

}  // namespace

void GraphicsOptionsBuilder::Build(engine::Transform& parent) {
  GameObject& root = *engine::CreateObject("GraphicsOptions", &parent);
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* helper = root.AddComponent<ButtonHelper>();
  Heading(root.transform(), "QUALITY", 0.0f);
  const struct {
    const char* caption;
    graphicsLevel level;
  } levels[] = {{"LOW", graphicsLevel::Low}, {"MEDIUM", graphicsLevel::Medium}, {"HIGH", graphicsLevel::High}};
  float x = 180.0f;
  for (const auto& level : levels) {
    engine::Text* label = nullptr;
    engine::UiButton& button = OptionButton(root.transform(), level.caption, x, 0.0f, &label);
    auto* option = button.gameObject().AddComponent<Strada_GraphicsLevel>();
    option->_graphicsLevel = level.level;
    option->text = label;
    button.onClick.Subscribe([option = engine::Ref<Strada_GraphicsLevel>(option)] {
      if (option) option->OnClick();
    });
    x += 160.0f;
  }
  Heading(root.transform(), "RESOLUTION", -64.0f);
  const struct {
    const char* caption;
    void (ButtonHelper::*press)();
  } presets[] = {{"LOWEST", &ButtonHelper::ResolutionMin}, {"NEXT", &ButtonHelper::ResolutionChange},
                 {"HIGHEST", &ButtonHelper::ResolutionMax}};
  x = 180.0f;
  for (const auto& preset : presets) {
    engine::UiButton& button = OptionButton(root.transform(), preset.caption, x, -64.0f);
    button.onClick.Subscribe([h = engine::Ref<ButtonHelper>(helper), press = preset.press] {
      if (ButtonHelper* live = h.get()) (live->*press)();
    });
    x += 160.0f;
  }
  GameObject& shown = Element(root.transform(), "Resolution", kTopLeft, kTopLeft, {660.0f, -64.0f}, {180.0f, 52.0f});
  Label(shown.transform(), "Text", "", 22.0f, TextAnchor::MiddleLeft).gameObject().AddComponent<ResolutionLabel>();
}
