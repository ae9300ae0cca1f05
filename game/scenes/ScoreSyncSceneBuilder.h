#pragma once

// "restoreHighscores": the score sync screen (ScoreLoader) with its progress lines, the sync
// button and the back button.
class ScoreSyncSceneBuilder {
 public:
  ScoreSyncSceneBuilder() = delete;
  static constexpr const char* kSceneName = "restoreHighscores";
  static void Build();
};
