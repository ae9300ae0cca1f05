/*
 * Registers the two engine scenes with the scene manager and answers questions about their names;
 * a scene added to RegisterScenes must go into kEngineScenes too, or IsEngineScene and
 * EngineSceneNames will not know it.
 */
#include "AppScenes.h"

#include "DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace {
constexpr const char* kEngineScenes[] = {"empty", "demo"};
}

void RegisterScenes(engine::Engine& engine) {
  engine.scenes().Register("empty", [](engine::Scene&) {});
  engine.scenes().Register("demo", BuildDemoScene);
}

bool IsEngineScene(const std::string& name) {
  for (const char* scene : kEngineScenes) {
    if (name == scene) return true;
  }
  return false;
}

std::string EngineSceneNames() {
  std::string names;
  for (const char* scene : kEngineScenes) names += (names.empty() ? "" : ", ") + std::string(scene);
  return names;
}

bool LoadStartScene(engine::Engine& engine, const std::string& name) { return engine.scenes().LoadSceneNow(name); }
