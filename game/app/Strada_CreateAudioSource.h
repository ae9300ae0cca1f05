#pragma once
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

// Makes configured audio sources for other components (the horn, engines, soundtracks, clicks),
// each on its own object under the owner's "All Audio Sources" child.
class Strada_CreateAudioSource {
 public:
  Strada_CreateAudioSource() = delete;

  // Both distances 0 make a plain stereo source, anything else a fully 3D one. With
  // destroyAfterFinished the source's object goes once the clip has played (at once without one).
  static engine::AudioSource* NewAudioSource(engine::GameObject& go, const std::string& audioName, float minDistance,
                                             float maxDistance, float volume, std::shared_ptr<engine::AudioClip> audioClip,
                                             bool loop, bool playNow, bool destroyAfterFinished);
  // Filters on a source: frequencies above (low-pass) or below (high-pass) the cut-off fade.
  static void NewLowPassFilter(engine::AudioSource& source, float cutoffFrequency);
  static void NewHighPassFilter(engine::AudioSource& source, float cutoffFrequency);
};
