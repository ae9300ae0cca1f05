/*
 * Clicks a menu button by queueing mouse events at its centre, spread over frames. Press checks
 * the button, subscribes to its click and queues the mouse down; the first AfterFrame queues the
 * mouse up, and the second looks whether the subscription fired and drops it. Another press is
 * refused until then.
 */
#include "game/session/PlayerHands.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"

namespace {
constexpr float kFaint = 0.05f;   // alpha below which a player sees nothing
constexpr float kHiding = 0.3f;   // alpha of an image over a button that hides it
}

// The click handler writes to this object, so it must not stay subscribed after it.
PlayerHands::~PlayerHands() { Forget(); }

std::string PlayerHands::PathOf(const engine::UiButton& button) {
  std::string path = button.gameObject().name();
  // Each parent's name goes in front: "Buy", then "CarSelection/Buy", then
  // "MenuCanvas/CarSelection/Buy".
  for (const engine::Transform* up = button.transform().parent(); up; up = up->parent()) path = up->gameObject().name() + "/" + path;
  return path;
}

std::string PlayerHands::WhyNotPressable(engine::UiButton& button) {
  if (!button.isActiveAndEnabled()) return "it is not shown";
  if (!button.interactable()) return "it is not interactable";
  engine::UiSystem* ui = engine::UiSystem::Current();
  if (!ui) return "no menus are on screen";
  ui->LayOut();
  const engine::RectTransform* rect = button.rectTransform();
  // A different stamp means the layout just done did not reach this button, so its screen
  // rectangle cannot be relied on.
  if (!rect || rect->layoutStamp() != ui->layoutStamp()) return "it is on no canvas on screen";
  const engine::Vec2 centre = rect->screenRect().center();
  const engine::Rect screen{{0.0f, 0.0f}, ui->screenSize()};
  if (rect->screenRect().size.x <= 0.0f || rect->screenRect().size.y <= 0.0f || !screen.Contains(centre)) return "it is off the screen";
  // Its own picture or the one that shows its state (a focus ring may be clear until chosen).
  const auto seen = [](const engine::Graphic* graphic) { return graphic && graphic->isActiveAndEnabled() && graphic->drawColor().a >= kFaint; };
  if (!seen(button.gameObject().GetComponent<engine::Graphic>()) && !seen(button.targetGraphic.get())) return "it cannot be seen";
  const engine::Selectable* reached = ui->SelectableAt(centre);
  if (reached != &button) {
    const auto* cover = dynamic_cast<const engine::UiButton*>(reached);
    return "the page in front covers it (a press reaches " + (cover ? PathOf(*cover) : reached ? reached->gameObject().name() : "nothing") + ")";
  }
  // SelectableAt finds selectables only, so a plain picture lying over the button has to be looked
  // for separately.
  if (const engine::Graphic* over = ui->ImageOver(button, centre, kHiding)) return "it is hidden under " + over->gameObject().name();
  return {};
}

bool PlayerHands::Press(engine::UiButton& button, std::string& refused) {
  if (busy()) {
    refused = "a click is under way";
    return false;
  }
  refused = WhyNotPressable(button);
  if (!refused.empty()) {
    refused = PathOf(button) + " cannot be pressed: " + refused;
    return false;
  }
  const engine::Vec2 at = button.rectTransform()->screenRect().center();
  // Kept so that the mouse comes up where it went down, even if the button moves in between.
  atX_ = at.x;
  atY_ = at.y;
  button_ = &button;
  clicked_ = false;
  clickId_ = button.onClick.Subscribe([this] { clicked_ = true; });
  pressed.push_back(PathOf(button));
  input_.Queue(engine::InputEvent::MouseMove(at));
  input_.Queue(engine::InputEvent::MouseDown(at));
  phase_ = Phase::Down;
  return true;
}

bool PlayerHands::AfterFrame(std::string& problem) {
  if (phase_ == Phase::Down) {
    input_.Queue(engine::InputEvent::MouseUp({atX_, atY_}));
    phase_ = Phase::Up;
    return true;
  }
  if (phase_ != Phase::Up) return true;
  const bool clicked = clicked_;
  Forget();
  if (clicked) return true;
  // Forget has already dropped the button, so its path is taken from the list of presses.
  problem = "the click on " + pressed.back() + " did not reach it";
  return false;
}

void PlayerHands::Forget() {
  // The reference is empty when no click is under way, so calling this twice does no harm.
  if (engine::UiButton* button = button_.get()) button->onClick.Unsubscribe(clickId_);
  button_.reset();
  phase_ = Phase::Idle;
}
