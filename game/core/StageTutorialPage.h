#pragma once
#include <string>

// The menu page a stage choice opens; closing it loads the stage's play scene. The main menu
// implements it.
class StageTutorialPage {
 public:
  virtual ~StageTutorialPage() = default;
  virtual void TutorialOpen(const std::string& stageScene) = 0;
};
