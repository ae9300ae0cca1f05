#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
struct AsyncLoad;
}

// The persistent scene loader: through "blankLoader", directly, or in the background with a
// progress value. One instance for the whole application.
class MyLoader : public engine::Component {
 public:
  static MyLoader* Instance;

  std::shared_ptr<engine::AsyncLoad> asyncOperation;  // the background load, if any

  void Reload();  // the active scene again, through "blankLoader"
  // Through "blankLoader"; a name shorter than 2 characters means "title".
  void LoadLevel(std::string_view skene);
  void LoadLevelDirectly(std::string_view skene);
  std::string loadedLevelName() const;
  // Builds the scene in the background and switches to it once built; a name shorter than 2
  // characters means "MainMenu".
  void LoadLevelAsync(std::string_view skene);
  // No background load, or the one there is has been built (progress 0.9 or more).
  bool isLoadingDone() const;
  bool isBusy() const { return false; }

  void Awake() override;  // the first loader stays across scenes; later ones destroy themselves
  void OnDestroy() override;
  void Update() override;  // lets a built background load replace the scene
};
