/*
 * Stateless scene changes: the routes through the blank scene first leave the destination in
 * NextLevel, while the direct ones do not touch that key.
 */
#include "game/progression/MySceneLoader.h"

#include "engine/core/Objects.h"
#include "game/progression/SceneNames.h"
#include "game/progression/StoreKeys.h"

namespace {
engine::SceneManager& Scenes() { return engine::Engine::Get().scenes(); }
}  // namespace

void MySceneLoader::Reload() {
  StoreKeys::NextLevel.Set(Scenes().activeSceneName());
  Scenes().LoadScene(SceneNames::kBlankLoader);
}

void MySceneLoader::DirectReload() { Scenes().LoadScene(Scenes().activeSceneName()); }

void MySceneLoader::LoadLevel(std::string_view skene) {
  // Stored before the blank scene is requested, so the destination is already in place when that
  // scene runs. Short names pass unchanged, unlike in MyLoader.
  StoreKeys::NextLevel.Set(skene);
  if (engine::GameObject* effect = engine::FindObject("Camera_FX")) effect->SendMessage("Vaihto");
  Scenes().LoadScene(SceneNames::kBlankLoader);
}

void MySceneLoader::LoadLevel(int skeneIndex) { Scenes().LoadScene(skeneIndex); }

void MySceneLoader::LoadLevelDirectly(std::string_view skene) { Scenes().LoadScene(skene); }

std::string MySceneLoader::loadedLevelName() { return Scenes().activeSceneName(); }
