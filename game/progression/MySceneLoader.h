#pragma once
#include <string>
#include <string_view>

// The static scene loader: through "blankLoader" (the destination kept in "NextLevel"), or
// directly. For changes between heavy scenes, so the old one is gone before the new one builds.
class MySceneLoader {
 public:
  MySceneLoader() = delete;
  static void Reload();        // the active scene again, through "blankLoader"
  static void DirectReload();  // the active scene again, at once
  // Through "blankLoader"; an object named "Camera_FX" is sent "Vaihto" (its transition).
  static void LoadLevel(std::string_view skene);
  static void LoadLevel(int skeneIndex);  // by position in the scene list, at once
  static void LoadLevelDirectly(std::string_view skene);
  static std::string loadedLevelName();
};
