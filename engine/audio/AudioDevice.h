#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;

using VoiceId = uint32_t;  // 0 is no voice

// How one voice sounds this frame.
struct VoiceParams {
  float gain = 1.0f;       // listener volume already applied
  float pitch = 1.0f;
  Vec3 position{0.0f};     // world position (used when spatial)
  bool spatial = false;    // false: plain stereo, no distance or direction
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  float lowPassHz = 0.0f;   // above 0: frequencies above it fade (a muffled, distant sound)
  float highPassHz = 0.0f;  // above 0: frequencies below it fade (a thin sound)
};

// The sound output. Playback state (playing, position, looping) lives in AudioSource; a device
// only mirrors it, so the silent device keeps the game behaving exactly as with sound.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool audible() const = 0;
  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;
  // Starts the clip at offsetSeconds (replacing whatever the voice played).
  virtual void Start(VoiceId voice, const AudioClip& clip, float offsetSeconds, bool loop) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
  // World pose of the listener (left-handed, +z forward).
  virtual void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
  // The frame's sound is settled: an output that mixes in software mixes this much of it.
  virtual void Advance(float /*realSeconds*/) {}
};

}  // namespace engine
