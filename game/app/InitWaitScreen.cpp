/*
 * Start launches a routine that sleeps for `delay` seconds and then loads `nextScene`.
 */
#include "game/app/InitWaitScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

void InitWaitScreen::Start() { StartRoutine(LoadLater()); }

engine::Routine InitWaitScreen::LoadLater() {
  co_await engine::WaitSeconds{delay};
  engine::Engine::Get().scenes().LoadScene(nextScene);
}
