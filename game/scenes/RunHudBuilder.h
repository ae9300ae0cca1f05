#pragma once

namespace engine {
class GameObject;
}

// The run HUD canvas of a play scene with its widgets wired: score, time, speed gauge,
// distance and boost timer, combo panel, wrong-way warning, boost bar, score pop-ups, race
// progress, the notes and the markers beside the car.
class RunHudBuilder {
 public:
  RunHudBuilder() = delete;
  static engine::GameObject& Build();
};
