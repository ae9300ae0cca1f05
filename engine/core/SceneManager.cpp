#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("SurviveLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
  const int existing = IndexOf(name);
  if (existing >= 0) {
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
  std::string next = std::move(pendingLoad_);
  pendingLoad_.clear();
  std::shared_ptr<AsyncLoad> finished;
  for (auto& load : asyncLoads_) {
    load->progress = std::min(0.9f, load->progress + 0.3f);
    if (!finished && load->progress >= 0.9f && load->allowSceneActivation) finished = load;
  }
  if (finished) {
    std::erase(asyncLoads_, finished);
    if (next.empty()) next = finished->sceneName;
  }
  if (next.empty()) return;
  Activate(registry_[static_cast<size_t>(IndexOf(next))]);
  if (finished) {
    finished->progress = 1.0f;
    finished->isDone = true;
  }
}

void SceneManager::Activate(const Entry& entry) {
  Engine& engine = Engine::Get();
  engine.NotifyBeforeSceneChange();
  active_->DestroyAllImmediate();
  active_ = std::make_unique<Scene>(entry.name);
  {
    ActivationBatch batch(engine);
    entry.builder(*active_);
  }
  engine.NotifyAfterSceneChange();
  sceneLoaded.Invoke(entry.name);
}

void SceneManager::UnloadAll() {
  active_->DestroyAllImmediate();
  persistent_->DestroyAllImmediate();
  asyncLoads_.clear();
  pendingLoad_.clear();
}

}  // namespace engine
