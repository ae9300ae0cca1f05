#pragma once

namespace engine {
class GameObject;
}

// The full-screen picture behind the start-up, title and small utility screens: the first
// stage's road under a dark veil, on a canvas of its own below the screen's widgets.
class TitleBackdrop {
 public:
  TitleBackdrop() = delete;
  static engine::GameObject& Build();
  // The game's name, large, with its accent rule and strapline, high on `canvas`.
  static void Wordmark(engine::GameObject& canvas, float y);
};
