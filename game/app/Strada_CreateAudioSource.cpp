/*
 * Builds audio sources as separate child objects, so one owner can carry many with their own
 * settings and lifetimes. A new source is placed under a shared container child of the owner,
 * configured, optionally started, and optionally given a timer that removes its object. The filter
 * helpers only set a cut-off on a source that already exists.
 */
#include "game/app/Strada_CreateAudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "game/app/DestroyAfterRealSeconds.h"

namespace {

constexpr const char* kContainerName = "All Audio Sources";

// Finds the container by name and creates it on first use, so later sources of the same owner
// share it.
engine::Transform& Container(engine::GameObject& go) {
  if (engine::Transform* found = go.transform().Find(kContainerName)) return *found;
  return engine::CreateObject(kContainerName, &go.transform())->transform();
}

}  // namespace

engine::AudioSource* Strada_CreateAudioSource::NewAudioSource(engine::GameObject& go, const std::string& audioName,
                                                             float minDistance, float maxDistance, float volume,
                                                             std::shared_ptr<engine::AudioClip> audioClip, bool loop,
                                                             bool playNow, bool destroyAfterFinished) {
  engine::GameObject* holder = engine::CreateObject(audioName, &Container(go));
  holder->transform().SetPositionAndRotation(go.transform().position(), go.transform().rotation());
  auto* source = holder->AddComponent<engine::AudioSource>();
  source->minDistance = minDistance;
  source->maxDistance = maxDistance;
  source->volume = volume;
  source->clip = audioClip;
  source->loop = loop;
  // Distances 0 and 0 give blend 0, while 0 and 50 give 1; a single non-zero distance is enough to
  // make the source positional.
  source->spatialBlend = minDistance == 0.0f && maxDistance == 0.0f ? 0.0f : 1.0f;
  // Sources wake after their builder; playing on start makes a playNow source sound at once.
  source->playOnAwake = playNow;
  if (playNow) source->Play();
  if (destroyAfterFinished) {
    // The lifetime is one clip length whatever loop says, and 0 without a clip.
    const float seconds = audioClip ? audioClip->length() : 0.0f;
    holder->AddComponent<DestroyAfterRealSeconds>()->seconds = seconds;
  }
  return source;
}

void Strada_CreateAudioSource::NewLowPassFilter(engine::AudioSource& source, float cutoffFrequency) {
  source.lowPassCutoff = cutoffFrequency;
}

void Strada_CreateAudioSource::NewHighPassFilter(engine::AudioSource& source, float cutoffFrequency) {
  source.highPassCutoff = cutoffFrequency;
}
