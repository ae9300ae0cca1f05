/*
 * Holds float audio while a sound is assembled and turns it into 16-bit PCM at the end. Mix adds
 * mono buffers at time offsets, Scale and Normalize set the level, and Looped returns a shortened
 * copy whose ends join. Sums may exceed full scale on the way, because limiting happens only in
 * ToPcm.
 */
#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

// The channel count is clamped first because the sample count is computed from it; this relies on
// channels_ being declared before samples_.
SynthBuffer::SynthBuffer(double seconds, int channels)
    : channels_(std::clamp(channels, 1, 2)), samples_(FramesFor(seconds) * static_cast<size_t>(channels_), 0.0f) {}

size_t SynthBuffer::FramesFor(double seconds) { return static_cast<size_t>(std::max(seconds, 0.0) * kSampleRate); }

void SynthBuffer::Mix(const SynthBuffer& mono, double atSeconds, float gain, float pan, bool wrap) {
  const size_t total = frames();
  if (total == 0) return;
  const long start = std::lround(atSeconds * kSampleRate);
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.785398163f;
  // A mono target ignores pan and takes the plain gain. In stereo, pan 0 also gives exactly the
  // gain on both sides.
  const float left = channels_ == 2 ? gain * std::cos(angle) * 1.41421356f : gain;
  const float right = gain * std::sin(angle) * 1.41421356f;
  for (size_t i = 0; i < mono.frames(); ++i) {
    long frame = start + static_cast<long>(i);
    // With a negative start the part before time zero is dropped, also when wrapping.
    if (frame < 0) continue;
    if (static_cast<size_t>(frame) >= total) {
      if (!wrap) break;
      // With 1000 frames in total, frame 1003 lands on frame 3; a source longer than the target
      // goes round several times.
      frame %= static_cast<long>(total);
    }
    const float v = mono.samples_[i * static_cast<size_t>(mono.channels_)];
    if (channels_ == 2) {
      at(static_cast<size_t>(frame), 0) += v * left;
      at(static_cast<size_t>(frame), 1) += v * right;
    } else {
      at(static_cast<size_t>(frame), 0) += v * left;
    }
  }
}

void SynthBuffer::Scale(float gain) {
  for (float& s : samples_) s *= gain;
}

float SynthBuffer::Peak() const {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

void SynthBuffer::Normalize(float peak) {
  const float current = Peak();
  // A silent buffer is left alone, as the division would blow up.
  if (current > 1e-9f) Scale(peak / current);
}

SynthBuffer SynthBuffer::Looped(double crossfade) const {
  // At most half the buffer, so the head and tail never overlap.
  const size_t fade = std::min(static_cast<size_t>(std::max(crossfade, 0.0) * kSampleRate), frames() / 2);
  SynthBuffer out(0.0, channels_);
  const size_t length = frames() - fade;
  out.samples_.assign(samples_.begin(), samples_.begin() + static_cast<long>(length * static_cast<size_t>(channels_)));
  for (size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);  // the tail fades out over the head's fade in
    for (int c = 0; c < channels_; ++c) {
      const size_t head = i * static_cast<size_t>(channels_) + static_cast<size_t>(c);
      const size_t tail = (length + i) * static_cast<size_t>(channels_) + static_cast<size_t>(c);
      // With 1000 frames and a fade of 100 the result has 900. Its frame 0 is the old frame 900,
      // which directly followed the last kept frame 899, so the jump back to the start is
      // continuous.
      out.samples_[head] = samples_[head] * w + samples_[tail] * (1.0f - w);
    }
  }
  return out;
}

std::shared_ptr<AudioClip> SynthBuffer::ToClip(std::string name) const {
  return AudioClip::FromSamples(std::move(name), ToPcm(), channels_, kSampleRate);
}

std::vector<int16_t> SynthBuffer::ToPcm() const {
  std::vector<int16_t> pcm(samples_.size());
  for (size_t i = 0; i < samples_.size(); ++i) {
    const float v = samples_[i];
    // Linear up to 0.9, then bent towards 1 without reaching beyond it: 1.0 becomes about 0.976,
    // and the 16-bit cast cannot overflow.
    const float soft = std::fabs(v) <= 0.9f ? v : std::copysign(0.9f + 0.1f * std::tanh((std::fabs(v) - 0.9f) / 0.1f), v);
    pcm[i] = static_cast<int16_t>(std::lround(soft * 32767.0f));
  }
  return pcm;
}

}  // namespace engine
