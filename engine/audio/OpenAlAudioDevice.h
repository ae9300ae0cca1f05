#pragma once
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <memory>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Sound through OpenAL Soft. Clips become AL buffers on first play and stay until the device
// closes (the game has a small fixed set of clips).
class OpenAlAudioDevice final : public AudioDevice {
 public:
  static std::unique_ptr<OpenAlAudioDevice> Open();  // nullptr when no output device exists
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  bool audible() const override { return true; }
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Start(VoiceId voice, const AudioClip& clip, float offsetSeconds, bool loop) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void SetParams(VoiceId voice, const VoiceParams& params) override;
  void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) override;

 private:
  // The filter calls of the EFX extension; all null when the device has none, and then
  // sources play unfiltered.
  struct Efx {
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
    bool available() const { return genFilters && deleteFilters && filteri && filterf; }
  };

  OpenAlAudioDevice(ALCdevice* device, ALCcontext* context);
  ALuint BufferFor(const AudioClip& clip);
  void SetFilter(VoiceId voice, const VoiceParams& params);

  ALCdevice* device_;
  ALCcontext* context_;
  Efx efx_;
  std::unordered_map<uint64_t, ALuint> buffers_;  // by clip id
  std::unordered_map<VoiceId, ALuint> filters_;   // made for a voice the first time it filters
};

}  // namespace engine
