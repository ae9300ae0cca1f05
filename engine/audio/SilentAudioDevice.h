#pragma once
#include "engine/audio/AudioDevice.h"

namespace engine {

// Output for headless runs and machines without a sound device: hands out voices, plays nothing.
class SilentAudioDevice final : public AudioDevice {
 public:
  bool audible() const override { return false; }
  VoiceId CreateVoice() override { return nextVoice_++; }
  void DestroyVoice(VoiceId) override {}
  void Start(VoiceId, const AudioClip&, float, bool) override {}
  void Pause(VoiceId) override {}
  void Resume(VoiceId) override {}
  void Stop(VoiceId) override {}
  void SetParams(VoiceId, const VoiceParams&) override {}
  void SetListener(const Vec3&, const Vec3&, const Vec3&) override {}

 private:
  VoiceId nextVoice_ = 1;
};

}  // namespace engine
