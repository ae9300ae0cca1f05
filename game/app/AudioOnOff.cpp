#include "game/app/AudioOnOff.h"

#include "engine/ui/Text.h"
#include "game/app/SoundManager.h"

void AudioOnOff::Awake() { ShowState(); }

void AudioOnOff::Update() { ShowState(); }

void AudioOnOff::ShowState() {
  engine::Text* label = text.get();
  if (!label) return;
  const bool soundOn = !(SoundManager::Instance && SoundManager::Instance->mute);
  label->color = positive == soundOn ? engine::colors::white : inactiveCol;
}

void AudioOnOff::OnClick() {
  if (SoundManager::Instance) SoundManager::Instance->Mute(!positive);
}
