/*
 * Turns button presses into calls on the managers that do the work. Each manager is looked up at
 * the moment of the press, and a missing one is skipped or, in GoTo, replaced by the static scene
 * loader. ResetProgress depends on its order: first the store, then the objects that hold state
 * from it, and last the scene reload.
 */
#include "game/garage/ButtonHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/app/GeneralManager.h"
#include "game/core/GameManager.h"
#include "game/garage/Strada_MainMenuHandler.h"
#include "game/progression/MyLoader.h"
#include "game/progression/MySceneLoader.h"
#include "game/progression/SceneNames.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"
#include "game/services/GPManager.h"

void ButtonHelper::ResetProgress() {
  engine::Prefs::DeleteAll();
  // This has to follow the wipe, which would delete it too; the stage cards treat a stored value
  // below 1 as not bought.
  StoreKeys::StageBought.For(LevelName::MotorBay).Set(1);
  engine::Prefs::Flush();
  // The progression singleton outlives the reload; without this its diamonds from before the
  // wipe would show and be saved back with the next one collected.
  if (ScoreManager::Instance) ScoreManager::Instance->ForgetProgress();
  // A fresh run controller migrates and sets up again from the wiped store.
  if (GameManager* runController = engine::FindObjectOfType<GameManager>())
    engine::Destroy(&runController->gameObject());
  engine::SceneManager& scenes = engine::Engine::Get().scenes();
  // Loading the same scene again makes its components start over and read the wiped store, as the
  // stage cards do in Start.
  scenes.LoadScene(scenes.activeSceneName());
}

void ButtonHelper::WipeStars() {
  if (ScoreManager::Instance) ScoreManager::Instance->ResetStars();
}

void ButtonHelper::Cheat() {
  if (GeneralManager::Instance) GeneralManager::Instance->Cheat(500000);
}

void ButtonHelper::LoadLevelSimple(const std::string& levelName) { MySceneLoader::LoadLevelDirectly(levelName); }

void ButtonHelper::TutorialClose() {
  if (Strada_MainMenuHandler* menu = Strada_MainMenuHandler::Instance()) menu->TutorialClose();
}

void ButtonHelper::RestoreHighscores() {
  if (MyLoader::Instance) MyLoader::Instance->LoadLevelDirectly(SceneNames::kRestoreHighscores);
}

void ButtonHelper::GoTo(const std::string& target) {
  // The target is loaded either way, unlike in RestoreHighscores, which does nothing without the
  // loader.
  if (MyLoader::Instance) {
    MyLoader::Instance->LoadLevelDirectly(target);
  } else {
    MySceneLoader::LoadLevelDirectly(target);
  }
}

void ButtonHelper::ShowLeaderboard() {
  if (GPManager::Instance) GPManager::Instance->GPShowLeaderboardUI();
}

void ButtonHelper::ExitToSystem() { engine::Engine::Get().RequestQuit(); }

void ButtonHelper::ResolutionMin() {
  if (GameManager::Instance) GameManager::Instance->ResolutionMin();
}

void ButtonHelper::ResolutionMax() {
  if (GameManager::Instance) GameManager::Instance->ResolutionMax();
}

void ButtonHelper::ResolutionChange() {
  if (GameManager::Instance) GameManager::Instance->ResolutionChange();
}
