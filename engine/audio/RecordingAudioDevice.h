#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/WavWriter.h"

namespace engine {

// A headless output that hears what a player would: it mixes every voice in software, frame
// by frame on the frames' real time, and writes the stereo result to a WAV file.
class RecordingAudioDevice final : public AudioDevice {
 public:
  static constexpr int kSampleRate = 44100;

  // nullptr and a one-line reason in `error` when the file cannot be written.
  static std::unique_ptr<RecordingAudioDevice> Open(const std::filesystem::path& file, std::string& error);
  ~RecordingAudioDevice() override;

  bool audible() const override { return true; }
  VoiceId CreateVoice() override { return mixer_.CreateVoice(); }
  void DestroyVoice(VoiceId voice) override { mixer_.DestroyVoice(voice); }
  void Start(VoiceId voice, const AudioClip& clip, float offsetSeconds, bool loop) override {
    mixer_.Start(voice, clip, offsetSeconds, loop);
  }
  void Pause(VoiceId voice) override { mixer_.Pause(voice); }
  void Resume(VoiceId voice) override { mixer_.Resume(voice); }
  void Stop(VoiceId voice) override { mixer_.Stop(voice); }
  void SetParams(VoiceId voice, const VoiceParams& params) override { mixer_.SetParams(voice, params); }
  void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) override {
    mixer_.SetListener(position, forward, up);
  }
  void Advance(float realSeconds) override;

  uint64_t framesWritten() const { return writer_.framesWritten(); }

 private:
  RecordingAudioDevice() : mixer_(kSampleRate) {}
  void MixAndWrite(int frames);

  SoftwareMixer mixer_;
  WavWriter writer_;
  double pendingFrames_ = 0.0;  // the part of a sample frame owed by earlier frames
  std::vector<float> mix_;
  std::vector<int16_t> pcm_;
};

}  // namespace engine
