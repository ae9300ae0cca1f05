#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// A background scene load: progress climbs to 0.9 over a few frames; the scene replaces the
// current one once activation is allowed.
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
    SceneBuilder builder;
  };
  void Activate(const Entry& entry);

  std::vector<Entry> registry_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingLoad_;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
};

}  // namespace engine
