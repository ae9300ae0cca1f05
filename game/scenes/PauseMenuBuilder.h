#pragma once

namespace engine {
class GameObject;
}

// The pause menu canvas of a play scene: a dimmed "PAUSED" panel with resume, restart,
// camera and options buttons, and the options panel. Hidden until the game pauses.
class PauseMenuBuilder {
 public:
  PauseMenuBuilder() = delete;
  static engine::GameObject& Build();
};
