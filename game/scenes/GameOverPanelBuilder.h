#pragma once

namespace engine {
class GameObject;
}

// The results canvas of a play scene: Strada_GameOverPanel with its title, score, the rows of
// figures and coins (sliding in one after another, the coins counting up), the stage bonus,
// the total, the bank, and the restart and menu buttons. Hidden until a run's results show.
class GameOverPanelBuilder {
 public:
  GameOverPanelBuilder() = delete;
  static engine::GameObject& Build();
};
