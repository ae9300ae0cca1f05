/*
 * Keeps the scene builders and replaces the active scene, either directly or from a background
 * build that advances with ProcessLoads. LoadScene only records a name for the next ProcessLoads,
 * while LoadSceneAsync queues a request that is staged, built part by part and then activated. A
 * pending direct load goes first and drops the background work. Both routes pass through
 * ReplaceActive, wake the new components, notify the engine and then raise sceneLoaded.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("SurviveLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
  // A plain builder becomes a single step: one ProcessLoads call builds it and brings progress to
  // 0.9, and the next can activate it.
  RegisterInSteps(std::move(name), [builder = std::move(builder)] { return std::vector<SceneStep>{builder}; });
}

void SceneManager::RegisterInSteps(std::string name, SteppedSceneBuilder builder) {
  const int existing = IndexOf(name);
  if (existing >= 0) {
    // Registering a known name again swaps its builder but keeps its list position.
    registry_[static_cast<size_t>(existing)].builder = std::move(builder);
    return;
  }
  registry_.push_back({std::move(name), std::move(builder)});
}

int SceneManager::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < registry_.size(); ++i) {
    if (registry_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& SceneManager::NameAt(int index) const {
  static const std::string none;
  if (index < 0 || index >= sceneCount()) return none;
  return registry_[static_cast<size_t>(index)].name;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!Has(name)) {
    Log::Warning("no scene named '" + std::string(name) + "'");
    return false;
  }
  // A later request before ProcessLoads overwrites this one, so the last name wins.
  pendingLoad_ = std::string(name);
  return true;
}

bool SceneManager::LoadScene(int index) {
  if (index < 0 || index >= sceneCount()) {
    Log::Warning("no scene at list position " + std::to_string(index));
    return false;
  }
  return LoadScene(registry_[static_cast<size_t>(index)].name);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!Has(name)) {
    Log::Warning("no scene named '" + std::string(name) + "'");
    return nullptr;
  }
  auto load = std::make_shared<AsyncLoad>();
  load->sceneName = std::string(name);
  asyncLoads_.push_back(load);
  return load;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) {
    Log::Warning("no scene named '" + std::string(name) + "'");
    return false;
  }
  Activate(registry_[static_cast<size_t>(index)]);
  return true;
}

void SceneManager::ProcessLoads() {
  if (!pendingLoad_.empty()) {
    // Taken out and cleared before the build, so a LoadScene call made by a builder or callback is
    // kept for the next ProcessLoads.
    const std::string next = std::move(pendingLoad_);
    pendingLoad_.clear();
    AbandonBackgroundLoads();
    // LoadScene has checked the name and registry entries are not removed, so IndexOf cannot give
    // -1 here.
    Activate(registry_[static_cast<size_t>(IndexOf(next))]);
    return;
  }
  AdvanceBackgroundLoad();
}

void SceneManager::AdvanceBackgroundLoad() {
  if (!staging_) {
    if (asyncLoads_.empty()) return;
    staging_ = std::make_unique<Staging>();
    // One request is staged at a time, in the order of asking; the others wait in asyncLoads_.
    staging_->load = asyncLoads_.front();
    asyncLoads_.erase(asyncLoads_.begin());
    staging_->scene = std::make_unique<Scene>(staging_->load->sceneName);
    staging_->steps = registry_[static_cast<size_t>(IndexOf(staging_->load->sceneName))].builder();
  }
  Staging& staging = *staging_;
  // With three parts, three calls build and the fourth is the first that can activate. While
  // activation is not allowed, the built scene is held and later requests stay queued behind it.
  if (staging.built < staging.steps.size()) {
    BuildNextPart(staging);
    return;
  }
  if (staging.load->allowSceneActivation) ActivateStaged();
}

void SceneManager::BuildNextPart(Staging& staging) {
  Engine& engine = Engine::Get();
  // Builders create in the active scene: the staged one stands in while its part is built.
  std::swap(active_, staging.scene);
  engine.BeginBatch();
  staging.steps[staging.built](*active_);
  // The components of this part are collected without being woken; ActivateStaged wakes those of
  // all parts together.
  std::vector<Ref<Component>> asleep = engine.EndBatchAsleep();
  std::swap(active_, staging.scene);
  staging.asleep.insert(staging.asleep.end(), asleep.begin(), asleep.end());
  // Counted before the share is taken: four parts give 0.225, 0.45, 0.675 and 0.9.
  ++staging.built;
  // The share first, so the last part gives exactly 0.9.
  staging.load->progress = 0.9f * (static_cast<float>(staging.built) / static_cast<float>(staging.steps.size()));
}

void SceneManager::ActivateStaged() {
  // Moved to a local first, so staging_ is already empty when the callbacks below run.
  std::unique_ptr<Staging> staging = std::move(staging_);
  ReplaceActive(std::move(staging->scene));
  {
    ActivationBatch batch(Engine::Get());
    Engine::Wake(staging->asleep);
  }
  staging->load->progress = 1.0f;
  staging->load->isDone = true;
  Engine::Get().NotifyAfterSceneChange();
  sceneLoaded.Invoke(active_->name());
}

void SceneManager::AbandonBackgroundLoads() {
  // Callers may still hold these AsyncLoad objects; their isDone stays false.
  asyncLoads_.clear();
  if (!staging_) return;
  // Its components never woke: they are freed without their callbacks.
  staging_->scene->DestroyAllImmediate();
  staging_.reset();
}

void SceneManager::ReplaceActive(std::unique_ptr<Scene> scene) {
  Engine::Get().NotifyBeforeSceneChange();
  // The old objects go while their scene is still the active one, so their callbacks do not see
  // the new scene.
  active_->DestroyAllImmediate();
  active_ = std::move(scene);
}

void SceneManager::Activate(const Entry& entry) {
  Engine& engine = Engine::Get();
  ReplaceActive(std::make_unique<Scene>(entry.name));
  {
    // The inner scope closes the batch after the last step, so components wake in a fully built
    // scene and before the notifications below.
    ActivationBatch batch(engine);
    for (const SceneStep& step : entry.builder()) step(*active_);
  }
  engine.NotifyAfterSceneChange();
  sceneLoaded.Invoke(entry.name);
}

void SceneManager::UnloadAll() {
  AbandonBackgroundLoads();
  active_->DestroyAllImmediate();
  persistent_->DestroyAllImmediate();
  // Cleared last, which also drops a load requested by a callback during the destruction above.
  pendingLoad_.clear();
}

}  // namespace engine
