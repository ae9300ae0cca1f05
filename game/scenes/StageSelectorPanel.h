#pragma once

namespace engine {
class GameObject;
}
class LevelSelector;
class Strada_MainMenuHandler;

// The stage selection panel: the stage card between its arrows, the best result and rank on
// the left, the averages on the right, play or buy below, and back to the car stand.
class StageSelectorPanel {
 public:
  StageSelectorPanel() = delete;
  static LevelSelector& Build(engine::GameObject& canvas, Strada_MainMenuHandler& menu);
  // Paints the picture of one stage into the selector (a scene load does one per frame).
  static void PaintPicture(LevelSelector& selector, int stageIndex);
};
