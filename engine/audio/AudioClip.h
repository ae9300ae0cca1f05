#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// 16-bit PCM sound data, mono or stereo, shared by the sources that play it.
class AudioClip {
 public:
  // Samples interleaved by channel; channels 1 or 2, rate in Hz (clamped to sane values).
  AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                                int sampleRate);
  // A clip whose samples are made the first time anything reads them (a long piece of music
  // that a silent run never needs); its length is known from the start.
  using Generator = std::function<std::vector<int16_t>()>;
  static std::shared_ptr<AudioClip> Deferred(std::string name, int channels, int sampleRate, size_t frames, Generator make);
  // PCM WAV, 8 or 16 bit, mono or stereo. Throws AssetError naming the file and the fault.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  size_t frames() const { return frames_; }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
  const std::vector<int16_t>& samples() const;  // makes a deferred clip's samples on first use
  bool made() const { return !make_; }
  uint64_t id() const { return id_; }  // unique per clip for the life of the process

 private:
  std::string name_;
  mutable std::vector<int16_t> samples_;
  mutable Generator make_;
  int channels_;
  int sampleRate_;
  size_t frames_;
  uint64_t id_;
};

}  // namespace engine
