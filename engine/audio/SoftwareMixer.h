#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClip;

// Mixes voices into interleaved stereo floats the way the OpenAL output plays them: inverse
// distance clamped between the minimum and maximum distance, equal-power panning by the
// listener's right, pitch by resampling, one-pole low- and high-pass filters. Voices and the scratch space are made up front, so
// mixing allocates nothing. A voice's clip must outlive its playback, as AudioSource keeps it.
class SoftwareMixer {
 public:
  explicit SoftwareMixer(int sampleRate = 44100);

  int sampleRate() const { return sampleRate_; }

  VoiceId CreateVoice();
  void DestroyVoice(VoiceId voice);
  void Start(VoiceId voice, const AudioClip& clip, float offsetSeconds, bool loop);
  void Pause(VoiceId voice);
  void Resume(VoiceId voice);
  void Stop(VoiceId voice);
  void SetParams(VoiceId voice, const VoiceParams& params);
  void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up);

  // Adds `frames` stereo frames of every playing voice to `out` (2 × frames floats, not cleared).
  void MixInto(float* out, int frames);
  int playingVoices() const;

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    double position = 0.0;  // in clip frames
    bool loop = false;
    bool playing = false;
    bool paused = false;
    bool inUse = false;
    VoiceParams params;
    float lowState[2] = {0.0f, 0.0f};   // the filters' memory, per channel
    float highState[2] = {0.0f, 0.0f};
  };
  Voice* Find(VoiceId voice);
  void StereoGains(const VoiceParams& params, float& left, float& right) const;
  void MixVoice(Voice& voice, float* out, int frames);
  float OnePole(float cutoffHz) const;  // the filter's step for a cut-off; 0: no filter

  int sampleRate_;
  std::vector<Voice> voices_;
  std::vector<VoiceId> freeVoices_;
  Vec3 listenerPosition_{0.0f};
  Vec3 listenerRight_{1.0f, 0.0f, 0.0f};
};

}  // namespace engine
