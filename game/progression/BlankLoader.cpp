/*
 * Resets the time scale, waits, then loads the stored next scene.
 */
#include "game/progression/BlankLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/progression/SceneNames.h"
#include "game/progression/StoreKeys.h"

void BlankLoader::Awake() {
  engine::Engine::Get().clock().SetTimeScale(1.0f);
  StartRoutine(LoadNext());
}

engine::Routine BlankLoader::LoadNext() {
  co_await engine::WaitSeconds{delay};
  const std::string next = StoreKeys::NextLevel.Get();
  engine::SceneManager& scenes = engine::Engine::Get().scenes();
  // The fallback covers both a name too short to be real and a load that reports failure.
  if (next.size() <= 1 || !scenes.LoadScene(next)) scenes.LoadScene(SceneNames::kStartUp);
}
