#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;

using SceneBuilder = std::function<void(Scene&)>;
// One part of a scene's build. A background load runs one part per frame.
using SceneStep = std::function<void(Scene&)>;
// Makes the parts of one build of a scene; state the parts share lives in their captures.
using SteppedSceneBuilder = std::function<std::vector<SceneStep>()>;

// A background scene load. The scene is built part by part, one part a frame, off stage:
// progress is 0.9 x the share of parts built. Its components wake when it replaces the
// current scene, which happens once it is built and activation is allowed; then isDone is
// set and progress is 1. A direct load requested meanwhile abandons it.
struct AsyncLoad {
  std::string sceneName;
  float progress = 0.0f;
  bool allowSceneActivation = true;
  bool isDone = false;
};

// The registry of scene builders (by name and list position) and the loaded scenes.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void Register(std::string name, SceneBuilder builder);
  // A scene whose build a background load spreads over frames; direct loads run all parts.
  void RegisterInSteps(std::string name, SteppedSceneBuilder builder);
  int sceneCount() const { return static_cast<int>(registry_.size()); }
  bool Has(std::string_view name) const { return IndexOf(name) >= 0; }
  int IndexOf(std::string_view name) const;
  const std::string& NameAt(int index) const;

  // Replaces the active scene at the end of this frame. False (with a warning) when unknown.
  bool LoadScene(std::string_view name);
  bool LoadScene(int index);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  // Replaces the active scene now; for start-up and tests, never inside the frame loop.
  bool LoadSceneNow(std::string_view name);

  const std::string& activeSceneName() const { return active_->name(); }
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  bool loadPending() const { return !pendingLoad_.empty(); }

  Event<const std::string&> sceneLoaded;

  // Engine use: once a frame, after deferred destruction.
  void ProcessLoads();
  void UnloadAll();

 private:
  struct Entry {
    std::string name;
    SteppedSceneBuilder builder;
  };
  // A background build in progress: its scene, the parts left and the components that wake
  // at activation.
  struct Staging {
    std::shared_ptr<AsyncLoad> load;
    std::unique_ptr<Scene> scene;
    std::vector<SceneStep> steps;
    size_t built = 0;
    std::vector<Ref<Component>> asleep;
  };
  void Activate(const Entry& entry);
  void AdvanceBackgroundLoad();
  void BuildNextPart(Staging& staging);
  void ActivateStaged();
  void AbandonBackgroundLoads();
  void ReplaceActive(std::unique_ptr<Scene> scene);

  std::vector<Entry> registry_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingLoad_;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;  // waiting behind the staged one
  std::unique_ptr<Staging> staging_;
};

}  // namespace engine
