#include "AppScenes.h"

#include "DemoScene.h"
#include "ErrorLine.h"
#include "engine/core/Engine.h"
#include "engine/core/QuotedValue.h"
#include "engine/core/SceneManager.h"

void RegisterScenes(engine::Engine& engine) {
  engine.scenes().Register("empty", [](engine::Scene&) {});
  engine.scenes().Register("demo", BuildDemoScene);
}

bool LoadStartScene(engine::Engine& engine, const std::string& name) {
  if (engine.scenes().Has(name)) return engine.scenes().LoadSceneNow(name);
  std::string known;
  for (int i = 0; i < engine.scenes().sceneCount(); ++i) known += (i ? ", " : "") + engine.scenes().NameAt(i);
  PrintErrorLine("unknown scene " + engine::QuotedValue(name) + " (known: " + known + ")");
  return false;
}
