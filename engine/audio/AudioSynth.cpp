/*
 * Computes mono clips sample by sample and hands them to AudioClip::FromSamples. Tone adds up its
 * phase as the pitch glides, while EngineLoop derives each phase from the sample index so that the
 * loop closes exactly.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthDsp.h"

namespace engine {

namespace {

using synth::kTwoPi;

// Clamping first keeps loud sums from wrapping round; the result lies within -32767..32767, and
// 0.5 gives 16384.
int16_t ToSample(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

std::shared_ptr<AudioClip> AudioSynth::Tone(std::string name, const ToneSettings& tone) {
  const size_t count = static_cast<size_t>(std::max(0.0f, tone.seconds) * kSampleRate);
  std::vector<int16_t> samples(count);
  synth::Noise noise(tone.seed);
  double phase = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float progress = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    const float hz = tone.startHz + (tone.endHz - tone.startHz) * progress;
    const float fadeIn = tone.attack > 0.0f ? std::min(1.0f, t / tone.attack) : 1.0f;
    // With the default 0.2 s length and 0.05 s release, the factor is 1 until 0.15 s and 0.5 at
    // 0.175 s.
    const float fadeOut = tone.release > 0.0f ? std::min(1.0f, (tone.seconds - t) / tone.release) : 1.0f;
    samples[i] = ToSample(synth::Wave(tone.waveform, phase, noise) * tone.volume * std::max(0.0f, std::min(fadeIn, fadeOut)));
    // Phase counts cycles and is summed from the current pitch. Multiplying hz by t instead would
    // make a glide overshoot its end pitch.
    phase += hz / kSampleRate;
  }
  return AudioClip::FromSamples(std::move(name), std::move(samples), 1, kSampleRate);
}

std::shared_ptr<AudioClip> AudioSynth::EngineLoop(std::string name, float baseHz, float seconds, float volume) {
  // Round the base so the loop holds whole cycles of every harmonic.
  const double cycles = std::max(1.0, std::round(static_cast<double>(baseHz) * seconds));
  const size_t count = static_cast<size_t>(std::max(0.01f, seconds) * kSampleRate);
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const double phase = cycles * static_cast<double>(i) / static_cast<double>(count);  // 0..cycles
    const double hum = 0.6 * std::sin(kTwoPi * phase) + 0.3 * std::sin(kTwoPi * 2.0 * phase) +
                       0.15 * std::sin(kTwoPi * 3.0 * phase);
    const double progress = static_cast<double>(i) / static_cast<double>(count);
    // Half the cycles may not be whole, so they are rounded too: 55 gives 28, and the rumble also
    // joins at the seam.
    const double rumble = 0.2 * std::sin(kTwoPi * std::round(cycles / 2.0) * progress);  // an octave below
    // 1.25 is the sum of the four amplitudes, 0.6 + 0.3 + 0.15 + 0.2, so the mix stays within
    // -1..1 before volume.
    samples[i] = ToSample(static_cast<float>((hum + rumble) / 1.25) * volume);
  }
  return AudioClip::FromSamples(std::move(name), std::move(samples), 1, kSampleRate);
}

}  // namespace engine
