/*
 * Drives the frame and owns the services that scenes share. Frame advances the clock, then passes
 * control through fixed steps, component callbacks, routines and systems in a set order, leaving
 * destruction and scene loads until after rendering. Destroy requests and batched wake-ups wait in
 * queues of Ref, and entries whose target is gone are skipped. Engines nest: each one remembers
 * the engine that was current before it and restores it when destroyed.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

// The second random stream is seeded with the inverted seed, so it differs from the first yet
// repeats with it. previous_ is read here, before the body replaces current.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      routines_(clock_),
      random_(config_.seed),
      presentationRandom_(~config_.seed),
      resources_(config_.assetDir),
      previous_(current) {
  // Set before the SceneManager is built, so code run by its constructor already finds this engine
  // through Get.
  current = this;
  scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
  Shutdown();
  scenes_.reset();
  // Systems belong to the caller and may outlive the engine; clearing the link keeps their
  // destructors from calling RemoveSystem on a dead one.
  for (EngineSystem* system : systems_) system->engine_ = nullptr;
  // Nested engines must therefore be destroyed in reverse order of creation.
  current = previous_;
}

Engine& Engine::Get() {
  assert(current && "no engine is running");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

EngineSystem::~EngineSystem() {
  if (engine_) engine_->RemoveSystem(*this);
}

void Engine::AddSystem(EngineSystem& system) {
  // A system belongs to one engine at a time. Adding it again to the same engine moves it to the
  // end of the order.
  if (system.engine_) system.engine_->RemoveSystem(system);
  system.engine_ = this;
  systems_.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
  system.engine_ = nullptr;
  std::erase(systems_, &system);
}

template <class Fn>
void Engine::ForSystems(Fn fn) {
  // The size is read again on each turn, so a system added by a callback is reached in the same
  // pass.
  for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

void Engine::Frame(float realSeconds) {
  clock_.BeginFrame(realSeconds);
  ForSystems([](EngineSystem& s) { s.BeginFrame(); });
  RunFixedSteps();
  // Repeated after the fixed steps because a short frame may run none, and because a step may have
  // enabled new components.
  lists_.RunStarts();
  lists_.RunUpdate();
  delayedCalls_.RunDue(clock_.timeAsDouble());
  routines_.ResumeAfterUpdate();
  lists_.RunLateUpdate();
  ForSystems([](EngineSystem& s) { s.Render(); });
  routines_.ResumeEndOfFrame();
  // Destruction waits until rendering and the routines are done, and is settled before a pending
  // load can change the scene.
  FlushDestroys();
  scenes_->ProcessLoads();
  ForSystems([](EngineSystem& s) { s.EndFrame(); });
}

void Engine::RunFixedSteps() {
  // With 1/60 s frames and 0.02 s steps, the first frame runs no step; the second has gathered
  // 0.0333 s, runs one and keeps 0.0133 s.
  while (clock_.StepDue()) {
    lists_.RunStarts();
    // Starts have run by now and saw frame time. From here until EndStep the clock reports fixed
    // time and the step length.
    clock_.BeginStep();
    const float dt = clock_.fixedDeltaTime();
    lists_.RunFixedUpdate();
    ForSystems([dt](EngineSystem& s) { s.FixedStep(dt); });
    routines_.ResumeAfterStep();
    clock_.EndStep();
  }
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void Engine::RunRealSeconds(float seconds) {
  // The small slack keeps rounding from adding a frame. Unscaled time also advances at time scale
  // 0, so a paused game still gets to the end, provided frameTime is above zero.
  const double end = clock_.unscaledTimeAsDouble() + seconds - 1e-6;
  while (clock_.unscaledTimeAsDouble() < end) Frame();
}

void Engine::NotifyFocus(bool hasFocus) {
  hasFocus_ = hasFocus;
  for (Scene* scene : {&scenes_->activeScene(), &scenes_->persistentScene()}) {
    // Indexed with a fresh size each turn, because a handler may add objects to the scene.
    for (size_t i = 0; i < scene->objects().size(); ++i) scene->objects()[i]->NotifyFocus(hasFocus);
  }
}

void Engine::NotifyPause(bool paused) {
  ForSystems([paused](EngineSystem& s) { s.ApplicationPaused(paused); });
  for (Scene* scene : {&scenes_->activeScene(), &scenes_->persistentScene()}) {
    for (size_t i = 0; i < scene->objects().size(); ++i) scene->objects()[i]->NotifyPause(paused);
  }
}

void Engine::DestroyLater(GameObject& object) { destroyObjects_.emplace_back(&object); }

void Engine::DestroyLater(Component& component) {
  // The flag keeps a component from being queued twice; StartRoutine also refuses once it is set.
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  destroyComponents_.emplace_back(&component);
}

void Engine::FlushDestroys() {
  // Destruction can request more (OnDestroy destroying others); loop until settled.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The queues are moved into locals, so requests made during destruction land in the members
    // and are handled by the next round.
    auto objects = std::move(destroyObjects_);
    auto components = std::move(destroyComponents_);
    destroyObjects_.clear();
    destroyComponents_.clear();
    // Components go before objects, while the owners queued in the same round still exist.
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      c->gameObject().DestroyComponentNow(*c);
    }
    for (auto& ref : objects) {
      if (GameObject* go = ref.get()) go->scene().DestroyImmediate(*go);
    }
  }
}

void Engine::EndBatch() {
  // Inner batches only count down; what they created waits for the outermost one.
  if (batchDepth_ > 1) {
    --batchDepth_;
    return;
  }
  Wake(EndBatchAsleep());
}

std::vector<Ref<Component>> Engine::EndBatchAsleep() {
  assert(batchDepth_ == 1 && "only the outermost batch ends asleep");
  // The depth drops to zero before anything wakes, so inBatch is already false while Awake
  // callbacks run from EndBatch.
  batchDepth_ = 0;
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  return pending;
}

void Engine::Wake(const std::vector<Ref<Component>>& components) {
  for (const auto& ref : components) {
    // Components destroyed between creation and waking are skipped.
    if (Component* c = ref.get()) c->gameObject().WakeDeferred(*c);
  }
}

void Engine::DeferAwake(Component& component) { pendingAwake_.emplace_back(&component); }

void Engine::NotifyBeforeSceneChange() {
  // Pending destruction is finished first, so systems hear of the change with none still queued.
  FlushDestroys();
  ForSystems([](EngineSystem& s) { s.BeforeSceneChange(); });
}

void Engine::NotifyAfterSceneChange() {
  ForSystems([](EngineSystem& s) { s.AfterSceneChange(); });
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set before the work begins, so a nested call, or the destructor after an explicit Shutdown,
  // does nothing.
  shutDown_ = true;
  FlushDestroys();
  // Scenes unload before systems shut down, so objects being destroyed can still reach them.
  scenes_->UnloadAll();
  ForSystems([](EngineSystem& s) { s.Shutdown(); });
}

}  // namespace engine
