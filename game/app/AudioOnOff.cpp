/*
 * Polls the sound manager every frame instead of keeping a state of its own, so both buttons of a
 * pair follow a change made by either one or elsewhere.
 */
#include "game/app/AudioOnOff.h"

#include "engine/ui/Text.h"
#include "game/app/SoundManager.h"

void AudioOnOff::Awake() { ShowState(); }

void AudioOnOff::Update() { ShowState(); }

void AudioOnOff::ShowState() {
  engine::Text* label = text.get();
  if (!label) return;
  const SoundManager* sound = SoundManager::Instance;
  // Without a sound manager the sound counts as on, so the positive button is the white one.
  const bool on = !(sound && (music ? sound->musicOff : sound->mute));
  label->color = positive == on ? engine::colors::white : inactiveCol;
}

void AudioOnOff::OnClick() {
  SoundManager* sound = SoundManager::Instance;
  if (!sound) return;
  if (music) {
    sound->SetMusicOn(positive);
  } else {
    sound->Mute(!positive);
  }
}
