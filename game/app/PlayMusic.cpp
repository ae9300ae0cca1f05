/*
 * Asks the sound manager for music once, if one exists.
 */
#include "game/app/PlayMusic.h"

#include "game/app/SoundManager.h"

void PlayMusic::Start() {
  if (SoundManager::Instance) SoundManager::Instance->PlayMusic();
}
