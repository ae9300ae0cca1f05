#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ComponentLists.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class EngineSystem;
class SceneManager;
class GameObject;
class Component;

struct EngineConfig {
  bool headless = true;
  float frameTime = 1.0f / 60.0f;  // fixed frame length of headless runs
  uint64_t seed = 1;
  std::filesystem::path assetDir = Resources::DefaultAssetDir();
};

// The frame loop and the services every scene shares. One Engine is current at a time
// (the application's, or a test's); game code reaches it through Engine::Get().
//
// One frame, in order: systems' BeginFrame (events, input); as many fixed steps as the
// accumulated game time asks (Start of new components, FixedUpdate, systems' FixedStep,
// routines waiting for the step); Start of new components; Update; delayed calls and
// routines on seconds and next frame; LateUpdate; systems' Render; end-of-frame routines;
// deferred destruction; pending scene loads; systems' EndFrame (the store commits).
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  const EngineConfig& config() const { return config_; }
  Clock& clock() { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  ComponentLists& lists() { return lists_; }
  SceneManager& scenes() { return *scenes_; }
  Random& random() { return random_; }
  // For draws that only change what is seen or heard (the music, camera shake): a stream of
  // its own, so they never shift the seeded sequence of play; it runs on across scene loads.
  Random& presentationRandom() { return presentationRandom_; }
  Resources& resources() { return resources_; }

  // Systems are owned by the caller; one destroyed first leaves the list by itself.
  void AddSystem(EngineSystem& system);
  void RemoveSystem(EngineSystem& system);

  // One frame lasting realSeconds; Frame() lasts the fixed frame time (what headless frame
  // loops step).
  void Frame(float realSeconds);
  void Frame() { Frame(config_.frameTime); }
  void RunFrames(int count);
  // Frames until `seconds` of unscaled time have passed.
  void RunRealSeconds(float seconds);

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  void NotifyFocus(bool hasFocus);
  void NotifyPause(bool paused);
  bool hasFocus() const { return hasFocus_; }

  // Deferred destruction, run at the end of the frame.
  void DestroyLater(GameObject& object);
  void DestroyLater(Component& component);

  // Components created inside a batch wake together when the outermost batch ends.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  bool inBatch() const { return batchDepth_ > 0; }
  void DeferAwake(Component& component);
  // Ends the outermost batch without waking what it made; Wake wakes those later, in order
  // (a scene built in the background wakes when it replaces the current one).
  std::vector<Ref<Component>> EndBatchAsleep();
  static void Wake(const std::vector<Ref<Component>>& components);

  // A new stamp for GameObject::hierarchyStamp, never handed out before.
  uint64_t NextHierarchyStamp() { return ++hierarchyStamps_; }

  void NotifyBeforeSceneChange();
  void NotifyAfterSceneChange();
  void Shutdown();  // idempotent: unloads every scene and tells the systems

 private:
  void RunFixedSteps();
  void FlushDestroys();
  template <class Fn>
  void ForSystems(Fn fn);

  EngineConfig config_;
  Clock clock_;
  RoutineScheduler routines_;
  DelayedCalls delayedCalls_;
  ComponentLists lists_;
  Random random_;
  Random presentationRandom_;
  Resources resources_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<EngineSystem*> systems_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Ref<Component>> pendingAwake_;
  int batchDepth_ = 0;
  uint64_t hierarchyStamps_ = 0;
  bool quitRequested_ = false;
  bool hasFocus_ = true;
  bool shutDown_ = false;
  Engine* previous_ = nullptr;
};

// RAII activation batch.
class ActivationBatch {
 public:
  explicit ActivationBatch(Engine& engine) : engine_(engine) { engine_.BeginBatch(); }
  ~ActivationBatch() { engine_.EndBatch(); }
  ActivationBatch(const ActivationBatch&) = delete;
  ActivationBatch& operator=(const ActivationBatch&) = delete;

 private:
  Engine& engine_;
};

}  // namespace engine
