/*
 * Holds the scene until the advert is gone and the game has focus, then counts down in unscaled
 * time and loads the target. Start chooses the target, and Update moves from waiting to counting
 * to loading.
 */
#include "game/progression/LoadTargetLevel.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/app/GeneralManager.h"
#include "game/core/utils/MyDebug.h"
#include "game/progression/MySceneLoader.h"
#include "game/services/MainosManager.h"

namespace {
bool HasFocus() { return GeneralManager::Instance && GeneralManager::Instance->applicationHasFocus; }
bool AdvertShowing() { return MainosManager::Instance && MainosManager::Instance->busy; }
}  // namespace

float LoadTargetLevel::RealTime() { return engine::Engine::Get().clock().unscaledTime(); }

void LoadTargetLevel::SetCounter(const std::string& text) {
  if (counter) counter->text = text;
}

void LoadTargetLevel::Start() {
  const std::string last = GeneralManager::Instance ? GeneralManager::Instance->lastLoadedLevel : std::string();
  // A name shorter than four characters counts as no scene, and the main menu is used.
  targetScene = last.size() < 4 ? std::string(SceneNames::kMainMenu) : last;
  MyDebug::Log("LoadTargetLevel: " + targetScene);
  done = false;
  readyAt = RealTime() + delay;
  SetCounter("");
  firstFocus = false;
  engine::Clock& clock = engine::Engine::Get().clock();
  if (clock.timeScale() < 1.0f) {
    MyDebug::Log("Restore timescale");
    clock.SetTimeScale(1.0f);
  }
}

void LoadTargetLevel::Update() {
  if (!firstFocus) {
    if (AdvertShowing() || !HasFocus()) return;
    firstFocus = true;
    // The countdown starts once the advert has closed.
    SetCounter("");
    // Replaces the time set in Start, so waiting for the advert does not use up the delay.
    readyAt = RealTime() + delay;
    return;
  }
  if (!done && RealTime() >= readyAt) {
    if (autoload) Load();
    return;
  }
  // Rounds to the nearest second: 2.6 left shows 3, and 2.4 shows 2.
  if (!done) SetCounter(std::to_string(static_cast<int>(std::nearbyint(readyAt - RealTime()))));
}

void LoadTargetLevel::Load() {
  // Returning without setting done lets Update try again next frame, so a load due while focus is
  // lost happens when it returns.
  if (done || !GeneralManager::Instance || !HasFocus()) return;
  SetCounter("");
  done = true;
  MySceneLoader::LoadLevelDirectly(targetScene);
}

void LoadTargetLevel::ForceLoad() {
  if (RealTime() < readyAt) return;
  done = true;
  MySceneLoader::LoadLevelDirectly(targetScene);
}

// Zero puts readyAt in the past, so the time checks in Update and ForceLoad pass.
void LoadTargetLevel::Skip() { readyAt = 0.0f; }
