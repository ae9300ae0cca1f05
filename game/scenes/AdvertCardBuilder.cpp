/*
 * Assembles the advert's canvas from UiParts pieces and wires the parts that change at run time
 * into the AdvertCard component. Everything visible hangs under one panel, so the component can
 * show or hide the whole advert through a single object. The message line is fixed text, so no
 * pointer to it is kept.
 */
#include "game/scenes/AdvertCardBuilder.h"

#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "game/app/AdvertCard.h"
#include "game/scenes/UiParts.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

namespace {

// Must stay higher than the banner canvas's order of 20.
constexpr int kAboveTheBanner = 30;
const Color kVeil{0.02f, 0.02f, 0.05f, 0.96f};
const Color kCard{0.13f, 0.16f, 0.3f, 1.0f};
const Color kEdge{1.0f, 0.8f, 0.1f, 1.0f};
const Color kMuted{0.75f, 0.78f, 0.88f, 1.0f};

}  // namespace

// Each call creates another canvas with its own component; the returned reference is valid as long
// as that canvas object lives.
AdvertCard& AdvertCardBuilder::Build() {
  GameObject& canvas = UiParts::Canvas("AdvertCanvas", kAboveTheBanner);
  engine::MarkSurviveLoad(canvas);
  auto* card = canvas.AddComponent<AdvertCard>();
  GameObject& panel = UiParts::Element(canvas.transform(), "AdvertPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  // The veil takes the pointer, so nothing below the advert can be pressed.
  UiParts::Fill(panel.transform(), "Veil", kVeil);
  // Positions inside the card count from its centre, y upwards: the body spans -15 to 75 and the
  // countdown -80 to -20, so the two lines do not overlap.
  GameObject& box = UiParts::Element(panel.transform(), "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {820, 440});
  UiParts::Fill(box.transform(), "Back", kCard);
  UiParts::Frame(box.transform(), "Edge", {0, 0}, {1, 1}, kEdge, 6.0f);
  GameObject& title = UiParts::Element(box.transform(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -40}, {760, 80});
  card->title = &UiParts::Label(title.transform(), "AdvertTitle", "ADVERT", 60, TextAnchor::MiddleCenter, kEdge);
  GameObject& body = UiParts::Element(box.transform(), "Body", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {760, 90});
  UiParts::Label(body.transform(), "Message", "THE ROAD GOES ON AFTER THIS SHORT BREAK", 30, TextAnchor::MiddleCenter, kMuted);
  GameObject& countdown = UiParts::Element(box.transform(), "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {760, 60});
  // Starts empty; the text is filled in through the component's pointer.
  card->countdown = &UiParts::Label(countdown.transform(), "AdvertCountdown", "", 40, TextAnchor::MiddleCenter);
  engine::UiButton& close = UiParts::Button(box.transform(), "Close", "CLOSE", {0, -160});
  card->closeButton = &close;
  // The button creates its own label, so it has to be looked up among the button's children.
  card->closeLabel = close.gameObject().GetComponentInChildren<engine::Text>();
  card->panel = &panel;
  return *card;
}
