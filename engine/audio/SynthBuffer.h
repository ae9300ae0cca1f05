#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Float samples being put together by the synthesiser: mono or interleaved stereo at 44.1 kHz.
// Sounds are rendered into one, mixed at offsets and finally turned into a 16-bit clip.
class SynthBuffer {
 public:
  static constexpr int kSampleRate = 44100;

  SynthBuffer(double seconds, int channels);
  static size_t FramesFor(double seconds);  // the frames a buffer of that length holds

  int channels() const { return channels_; }
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
  float* data() { return samples_.data(); }
  const float* data() const { return samples_.data(); }
  float& at(size_t frame, int channel) { return samples_[frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel)]; }

  // Adds a mono buffer at `atSeconds`, `gain` loud, panned -1 (left) .. 1 (right) when stereo.
  // With `wrap`, what runs past the end continues at the start (for seamless loops).
  void Mix(const SynthBuffer& mono, double atSeconds, float gain, float pan = 0.0f, bool wrap = false);
  void Scale(float gain);
  float Peak() const;
  // Scales the loudest sample to `peak`.
  void Normalize(float peak);
  // A seamless loop: the last `crossfade` seconds fade into the start, and the result is that
  // much shorter, so noise-based sounds loop without a click.
  SynthBuffer Looped(double crossfade) const;
  // 16-bit samples; those beyond full scale are limited softly.
  std::vector<int16_t> ToPcm() const;
  std::shared_ptr<AudioClip> ToClip(std::string name) const;

 private:
  int channels_;
  std::vector<float> samples_;
};

}  // namespace engine
