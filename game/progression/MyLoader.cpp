/*
 * Two routes lead to a new scene here. LoadLevel and Reload go through the blank scene, while
 * LoadLevelAsync builds the target in the background, holds it back and leaves Update to let it
 * in. The pending load in asyncOperation links those last two.
 */
#include "game/progression/MyLoader.h"

#include "engine/core/Objects.h"
#include "game/core/utils/SingleInstance.h"
#include "game/progression/MySceneLoader.h"
#include "game/progression/SceneNames.h"
#include "game/progression/StoreKeys.h"

MyLoader* MyLoader::Instance = nullptr;

namespace {
constexpr float kBuilt = 0.9f;
}

void MyLoader::Awake() { ClaimSingleInstance(Instance, *this); }

void MyLoader::OnDestroy() { ReleaseSingleInstance(Instance, *this); }

void MyLoader::Reload() { MySceneLoader::Reload(); }

void MyLoader::LoadLevel(std::string_view skene) {
  // An empty or one-character name falls back to the start-up scene, so "A" is never looked up.
  StoreKeys::NextLevel.Set(skene.size() < 2 ? std::string_view(SceneNames::kStartUp) : skene);
  engine::Engine::Get().scenes().LoadScene(SceneNames::kBlankLoader);
}

void MyLoader::LoadLevelDirectly(std::string_view skene) { MySceneLoader::LoadLevelDirectly(skene); }

std::string MyLoader::loadedLevelName() const { return MySceneLoader::loadedLevelName(); }

void MyLoader::LoadLevelAsync(std::string_view skene) {
  const std::string_view name = skene.size() < 2 ? std::string_view(SceneNames::kMainMenu) : skene;
  StoreKeys::NextLevel.Set(name);
  asyncOperation = engine::Engine::Get().scenes().LoadSceneAsync(name);
  // Activation waits for Update. If no load was returned there is nothing to hold, and
  // isLoadingDone reports true.
  if (asyncOperation) asyncOperation->allowSceneActivation = false;
}

bool MyLoader::isLoadingDone() const { return !asyncOperation || asyncOperation->progress >= kBuilt; }

void MyLoader::Update() {
  if (asyncOperation && !asyncOperation->isDone && asyncOperation->progress >= kBuilt) {
    asyncOperation->allowSceneActivation = true;
  }
}
