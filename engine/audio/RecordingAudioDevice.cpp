/*
 * Mixes all voices in software and writes them to a stereo WAV file as real time passes. Advance
 * turns elapsed seconds into whole sample frames and feeds them in chunks to MixAndWrite, which
 * clears the float buffer, lets the mixer add to it, limits the result to 16 bits and hands it to
 * the writer.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kChunkFrames = 4096;

// Loud mixes bend smoothly into full scale above a knee instead of clipping hard.
int16_t Limit(float v) {
  // The tanh part starts with slope 1 at the knee, so the curve has no corner, and stays within
  // full scale, so the cast cannot overflow. An input of 1.0 gives 0.8 + 0.2 * tanh(1), about
  // 0.952.
  constexpr float kKnee = 0.8f;
  const float size = std::fabs(v);
  const float soft = size <= kKnee ? v : std::copysign(kKnee + (1.0f - kKnee) * std::tanh((size - kKnee) / (1.0f - kKnee)), v);
  return static_cast<int16_t>(std::lround(soft * 32767.0f));
}

}  // namespace

std::unique_ptr<RecordingAudioDevice> RecordingAudioDevice::Open(const std::filesystem::path& file, std::string& error) {
  std::unique_ptr<RecordingAudioDevice> device(new RecordingAudioDevice());
  error = device->writer_.Open(file, 2, kSampleRate);
  if (!error.empty()) return nullptr;
  // Two floats per frame for the largest chunk; MixAndWrite must not be given more than
  // kChunkFrames.
  device->mix_.resize(2 * kChunkFrames);
  device->pcm_.resize(2 * kChunkFrames);
  return device;
}

RecordingAudioDevice::~RecordingAudioDevice() { writer_.Close(); }

void RecordingAudioDevice::Advance(float realSeconds) {
  // The fraction is carried over so that rounding does not make the file drift from real time. At
  // 1/144 s a call owes 306.25 frames: 306 are written and 0.25 waits.
  pendingFrames_ += std::max(realSeconds, 0.0f) * static_cast<double>(kSampleRate);
  int frames = static_cast<int>(pendingFrames_);
  pendingFrames_ -= frames;
  while (frames > 0) {
    const int chunk = std::min(frames, kChunkFrames);
    MixAndWrite(chunk);
    frames -= chunk;
  }
}

void RecordingAudioDevice::MixAndWrite(int frames) {
  std::fill_n(mix_.begin(), 2 * frames, 0.0f);
  mixer_.MixInto(mix_.data(), frames);
  for (int i = 0; i < 2 * frames; ++i) pcm_[static_cast<size_t>(i)] = Limit(mix_[static_cast<size_t>(i)]);
  writer_.Write(pcm_.data(), static_cast<size_t>(2 * frames));
}

}  // namespace engine
