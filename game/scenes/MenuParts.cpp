/*
 * Builds the widgets that menu panels are made of. Each function creates an object under the given
 * parent, adds its components and returns the part a caller will want to change, which may be a
 * child of the object that was placed. Decorative images are taken out of pointer hits, so clicks
 * reach the buttons or the shade behind them. FocusRing is applied to a finished button and
 * changes how that button shows its state.
 */
#include "game/scenes/MenuParts.h"

#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiButton.h"
#include "game/scenes/UiParts.h"

namespace MenuParts {

namespace {
const engine::Color kButtonNormal{0.14f, 0.19f, 0.32f, 0.95f};
const engine::Color kButtonHover{0.22f, 0.29f, 0.46f, 1.0f};
const engine::Color kButtonPressed{0.85f, 0.5f, 0.05f, 1.0f};
const engine::Color kButtonDisabled{0.25f, 0.27f, 0.32f, 0.6f};
const engine::Color kTrack{1.0f, 1.0f, 1.0f, 0.14f};
const engine::Color kOptionButton{0.16f, 0.2f, 0.32f, 1.0f};
}  // namespace

engine::Image& Shade(engine::Transform& parent, const engine::Color& color) {
  engine::Image& shade = UiParts::Fill(parent, "Shade", color);
  // A selectable that can never be chosen: the pointer stops at it.
  auto* blocker = shade.gameObject().AddComponent<engine::Selectable>();
  blocker->SetInteractable(false);
  // The blocker is permanently in its disabled state, so a white tint lets the shade keep the
  // colour it was given.
  blocker->disabledColor = engine::colors::white;
  return shade;
}

engine::GameObject& Panel(engine::Transform& parent, const std::string& name) {
  engine::GameObject* panel = engine::CreateObject(name, &parent);
  panel->AddComponent<engine::RectTransform>()->Stretch();
  return *panel;
}

engine::GameObject& Card(engine::Transform& parent, const std::string& name, const engine::Vec2& anchor,
                         const engine::Vec2& position, const engine::Vec2& size) {
  engine::GameObject& card = UiParts::Element(parent, name, anchor, kCentre, position, size);
  // The card does not catch the pointer; blocking what lies behind it is the job of Shade.
  card.AddComponent<engine::Image>(kCard)->raycastTarget = false;
  // Anchor and pivot are both the top middle, so the 4 unit strip lies inside the card's upper
  // edge and follows the card when it moves or hides.
  engine::GameObject& edge = UiParts::Element(card.transform(), "Edge", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {size.x, 4.0f});
  edge.AddComponent<engine::Image>(kAccent)->raycastTarget = false;
  return card;
}

engine::Text& Label(engine::Transform& parent, const std::string& name, const std::string& text,
                    const engine::Vec2& anchor, const engine::Vec2& position, const engine::Vec2& size, float fontSize,
                    engine::TextAnchor alignment, const engine::Color& color) {
  engine::GameObject& box = UiParts::Element(parent, name, anchor, kCentre, position, size);
  // The text is a child of the sized box. To move or resize a label later, change the parent of
  // the returned Text.
  engine::Text& label = UiParts::Label(box.transform(), "Text", text, fontSize, alignment, color);
  label.wrap = true;
  return label;
}

engine::UiButton& Button(engine::Transform& parent, const std::string& name, const std::string& caption,
                         const engine::Vec2& anchor, const engine::Vec2& position, const engine::Vec2& size,
                         float fontSize) {
  engine::GameObject& object = UiParts::Element(parent, name, anchor, kCentre, position, size);
  // White, so that the state colours below appear exactly as written; any other image colour would
  // mix with them.
  object.AddComponent<engine::Image>(engine::colors::white);
  UiParts::Label(object.transform(), "Label", caption, fontSize, engine::TextAnchor::MiddleCenter);
  auto* button = object.AddComponent<engine::UiButton>();
  button->normalColor = kButtonNormal;
  button->highlightedColor = kButtonHover;
  button->pressedColor = kButtonPressed;
  button->selectedColor = kAccent;
  button->disabledColor = kButtonDisabled;
  return *button;
}

// Replaces the target graphic and all five state colours, so custom colours must be set after this
// call, not before it.
void FocusRing(engine::UiButton& button) {
  engine::GameObject* ring = engine::CreateObject("FocusRing", &button.transform());
  // The negative inset pushes the ring 7 units out beyond each edge of the button.
  ring->AddComponent<engine::RectTransform>()->Stretch(-7.0f);
  auto* outline = ring->AddComponent<engine::Outline>(engine::colors::white);
  outline->raycastTarget = false;
  // State tints now go to the ring, which leaves the button's own image free to show a colour that
  // means something.
  button.targetGraphic = outline;
  button.normalColor = engine::colors::clear;
  button.highlightedColor = engine::Color(1.0f, 1.0f, 1.0f, 0.45f);
  button.pressedColor = kButtonPressed;
  button.selectedColor = kAccent;
  // Clear, as in the normal state, so a disabled button looks the same as an idle one unless the
  // caller marks it in another way.
  button.disabledColor = engine::colors::clear;
}

// The text serves as both object name and caption. y counts upwards from the parent's top, so rows
// further down take negative values. The heading is 180 wide, so buttons beside it need an x of at
// least 180 to stay clear of it.
void OptionHeading(engine::Transform& parent, const std::string& text, float y) {
  engine::GameObject& heading = UiParts::Element(parent, text, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, y}, {180.0f, 52.0f});
  UiParts::Label(heading.transform(), "Text", text, 22.0f, engine::TextAnchor::MiddleLeft, kMuted);
}

engine::UiButton& OptionButton(engine::Transform& parent, const std::string& caption, float x, float y) {
  engine::GameObject& object = UiParts::Element(parent, caption, {0.0f, 1.0f}, {0.0f, 1.0f}, {x, y}, {150.0f, 52.0f});
  object.AddComponent<engine::Image>(kOptionButton);
  UiParts::Label(object.transform(), "Caption", caption, 22.0f, engine::TextAnchor::MiddleCenter);
  engine::UiButton& button = *object.AddComponent<engine::UiButton>();
  FocusRing(button);
  return button;
}

// The result is dereferenced at once, so the button must have a text among its children.
engine::Text& CaptionOf(engine::UiButton& button) { return *button.gameObject().GetComponentInChildren<engine::Text>(true); }

// Returns the fill, not the track. Hiding the whole bar means hiding the fill's parent.
engine::Image& Bar(engine::Transform& parent, const std::string& name, const engine::Vec2& anchor,
                   const engine::Vec2& position, const engine::Vec2& size, const engine::Color& fill) {
  engine::GameObject& track = UiParts::Element(parent, name, anchor, kCentre, position, size);
  track.AddComponent<engine::Image>(kTrack)->raycastTarget = false;
  engine::Image& bar = UiParts::Fill(track.transform(), "Fill", fill);
  bar.fillMethod = engine::FillMethod::Horizontal;
  return bar;
}

engine::Image& Picture(engine::Transform& parent, const std::string& name, std::shared_ptr<engine::Texture> texture,
                       const engine::Vec2& anchor, const engine::Vec2& position, const engine::Vec2& size,
                       const engine::Color& color) {
  engine::GameObject& object = UiParts::Element(parent, name, anchor, kCentre, position, size);
  auto* image = object.AddComponent<engine::Image>(color);
  // The image colour tints the texture, so a white icon takes on exactly that colour.
  image->texture = std::move(texture);
  image->raycastTarget = false;
  return *image;
}

}  // namespace MenuParts
