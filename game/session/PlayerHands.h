#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Input;
class UiButton;
}  // namespace engine

// Presses menu buttons the way a player does, with a mouse click in the middle of the button
// (down in one frame, up in the next, through the input layer), and only buttons a player can
// press: shown, interactable, on the screen and on the page in front, so that the pointer at
// its middle reaches it and nothing else. A press is done when the button's own click fired.
class PlayerHands {
 public:
  explicit PlayerHands(engine::Input& input) : input_(input) {}
  ~PlayerHands();
  PlayerHands(const PlayerHands&) = delete;
  PlayerHands& operator=(const PlayerHands&) = delete;

  // Why a player could not press `button` now; empty when one could. Lays the canvases out
  // first, so it judges what the next frame shows.
  static std::string WhyNotPressable(engine::UiButton& button);
  // The button's place in the scene, "MenuCanvas/CarSelection/Buy", for logs and messages.
  static std::string PathOf(const engine::UiButton& button);

  // Begins a click on `button` when a player could press it; otherwise presses nothing and
  // says why in `refused`. One click at a time: false while one is under way.
  bool Press(engine::UiButton& button, std::string& refused);
  // Call after every frame: lets go of the button one frame after pressing it, and checks the
  // click reached it. False, with `problem`, when a click came to nothing.
  bool AfterFrame(std::string& problem);
  bool busy() const { return phase_ != Phase::Idle; }

  std::vector<std::string> pressed;  // every button pressed, by PathOf, in order

 private:
  enum class Phase { Idle, Down, Up };

  void Forget();

  engine::Input& input_;
  Phase phase_ = Phase::Idle;
  engine::Ref<engine::UiButton> button_;
  engine::SubscriptionId clickId_{};
  bool clicked_ = false;
  float atX_ = 0.0f, atY_ = 0.0f;
};
