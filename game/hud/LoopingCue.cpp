/*
 * Plays one looping clip through an audio source that is added on the first unmuted Play and
 * reused afterwards.
 */
#include "game/hud/LoopingCue.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/app/ClipLibrary.h"
#include "game/app/SoundManager.h"

void LoopingCue::Play(engine::GameObject& owner, const std::string& clipName) {
  if (SoundManager::Instance && SoundManager::Instance->mute) return;
  // The clip is chosen when the source is made; a later clipName does not change it.
  engine::AudioSource* source = source_.get();
  if (!source) {
    source = owner.AddComponent<engine::AudioSource>();
    source->loop = true;
    source->playOnAwake = false;
    source->clip = ClipLibrary::Get(clipName);
    source_ = source;
  }
  // Play may be called every frame while the sound should last; this check keeps the loop from
  // restarting.
  if (!source->isPlaying()) source->Play();
}

void LoopingCue::Stop() {
  if (engine::AudioSource* source = source_.get()) source->Stop();
}
