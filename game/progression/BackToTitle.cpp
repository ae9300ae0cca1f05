/*
 * On the frame cancel is pressed, loads whereTo through the MyLoader instance, or directly through
 * MySceneLoader when none exists.
 */
#include "game/progression/BackToTitle.h"

#include "engine/input/Input.h"
#include "game/progression/MyLoader.h"
#include "game/progression/MySceneLoader.h"

void BackToTitle::Update() {
  if (!engine::Input::GetButtonDown(engine::Button::Cancel)) return;
  if (MyLoader::Instance) {
    MyLoader::Instance->LoadLevel(whereTo);
  } else {
    MySceneLoader::LoadLevel(whereTo);
  }
}
