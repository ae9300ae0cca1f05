#pragma once
#include <array>
#include <memory>
#include <span>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/RuntimeState.h"

namespace engine {

class AudioClip;
class AudioSystem;

// Plays one clip (plus any one-shots) at its object's position. Playback advances on real time
// (times pitch) and is kept here, not in the output, so a silent run behaves exactly like one
// with sound. While the listener is paused, sources that do not ignore it hold their position.
class AudioSource : public Component {
 public:
  // One-shots sounding at once. Their store is part of the source, so a shot never allocates;
  // a shot into a full store takes the place of the oldest one.
  static constexpr int kOneShotVoices = 16;

  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;  // playback speed; 0 or below holds the position
  bool loop = false;
  bool playOnAwake = true;  // play whenever the source becomes enabled
  float minDistance = 1.0f;   // full volume within this distance (3D)
  float maxDistance = 500.0f; // attenuation stops here (3D)
  float spatialBlend = 0.0f;  // 0 plain stereo, 1 fully 3D; 0.5 and above counts as 3D
  bool ignoreListenerPause = false;
  bool ignoreListenerVolume = false;
  float lowPassCutoff = 0.0f;   // Hz; 0: no low-pass filter
  float highPassCutoff = 0.0f;  // Hz; 0: no high-pass filter

  AudioSource() = default;
  AudioSource(const AudioSource&) = default;  // a copy starts stopped, with its own voice
  ~AudioSource() override;

  // Stopped: starts at time() (0 unless set). Paused: resumes. Playing: restarts from 0.
  // Does nothing without a clip or on a disabled source or inactive object.
  void Play();
  void Stop();   // position back to 0; one-shots end too
  void Pause();
  void UnPause();
  // Plays `oneShot` once over whatever plays, at volume × volumeScale; Stop ends it too.
  // With kOneShotVoices already sounding, the oldest of them ends for it.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

  bool isPlaying() const { return state_ == State::Playing; }  // true also while the listener pauses it
  bool isPaused() const { return state_ == State::Paused; }
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);  // clamped into the clip
  int oneShotCount() const { return oneShotCount_; }
  // How many of the one-shots still sounding play `which`.
  int oneShotsOf(const AudioClip* which) const;
  // Volume before distance: volume × listener volume (unless ignored).
  float EffectiveVolume() const;
  bool heldByListenerPause() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1.0f;
    double time = 0.0;
    VoiceId voice = 0;
    bool started = false;
    bool held = false;  // paused by the listener when last synced
  };

  // AudioSystem use.
  void Advance(float realSeconds, AudioDevice& device);
  void Sync(AudioDevice& device);
  void Detach(AudioDevice* device);  // drops voices and forgets the system

  VoiceParams Params(float volumeScale) const;
  bool AdvanceMain(double step);
  std::span<OneShot> sounding() { return {oneShots_.data(), static_cast<size_t>(oneShotCount_)}; }
  std::span<const OneShot> sounding() const { return {oneShots_.data(), static_cast<size_t>(oneShotCount_)}; }
  // Ends one-shot `index`; the rest keep the order they started in, the oldest first.
  void EndOneShot(int index, AudioDevice* device);

  // Runtime: playback, the system's registry and the output's voices.
  RuntimeState<State> state_;  // Stopped (the first value) until played
  RuntimeState<double> time_;
  RuntimeState<std::array<OneShot, kOneShotVoices>> oneShots_;
  RuntimeState<int> oneShotCount_;
  RuntimeState<AudioSystem*> system_;
  RuntimeState<int, -1> registryIndex_;
  RuntimeState<VoiceId> voice_;
  // What the output was last told, so it is told again only on a change.
  RuntimeState<State> voiceState_;
  RuntimeState<const AudioClip*> voiceClip_;
  RuntimeState<uint32_t> startSerial_;
  RuntimeState<uint32_t> voiceSerial_;
};

}  // namespace engine
