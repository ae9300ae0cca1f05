/*
 * Renders drum and pitched sounds, each into a fresh mono buffer. The methods share no state: each
 * builds its own oscillators, filters and noise generator, then runs one loop over the samples.
 * Seeds are either fixed or passed in, so equal arguments give equal sounds. Drums and the bell
 * shape loudness with exponential decays, while the held notes use an Envelope and are longer than
 * the requested time by its release.
 */
#include "engine/audio/SynthVoices.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/SynthDsp.h"

namespace engine {

using synth::Biquad;
using synth::Envelope;
using synth::Noise;
using synth::Oscillator;

namespace {
float T(size_t i) { return static_cast<float>(i) / synth::kRate; }
}  // namespace

SynthBuffer SynthVoices::Kick(float punch) {
  SynthBuffer out(0.45, 1);
  Oscillator body(Waveform::Sine);
  Noise noise(11);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = T(i);
    // The pitch falls quickly to 48 Hz. With punch 1 it starts at 158 Hz and is near 55 Hz after
    // 0.1 s.
    const float hz = 48.0f + 110.0f * punch * std::exp(-t * 28.0f);
    const float amp = std::exp(-t * 7.5f);
    const float click = noise.Next() * std::exp(-t * 400.0f) * 0.3f;
    // The click is added after the saturation, so the loud body does not squash it; it has faded
    // to about 2 percent after 10 ms.
    out.at(i, 0) = synth::SoftClip(1.6f * body.Next(hz, noise) * amp) * 0.9f + click;
  }
  return out;
}

SynthBuffer SynthVoices::Snare(uint32_t seed) {
  SynthBuffer out(0.3, 1);
  Noise noise(seed);
  Oscillator tone(Waveform::Triangle);
  Biquad band(Biquad::Kind::BandPass);
  band.Set(2600.0f, 0.7f);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = T(i);
    // The noise decays more slowly than the tone below, so the drum starts with a pitched knock
    // and ends as pure rattle.
    const float rattle = band.Process(noise.Next()) * std::exp(-t * 16.0f) * 1.8f;
    const float body = tone.Next(190.0f - 40.0f * t, noise) * std::exp(-t * 30.0f) * 0.6f;
    out.at(i, 0) = rattle + body;
  }
  return out;
}

SynthBuffer SynthVoices::HiHat(float seconds, uint32_t seed) {
  SynthBuffer out(seconds, 1);
  Noise noise(seed);
  Biquad high(Biquad::Kind::HighPass);
  high.Set(7500.0f, 0.8f);
  // Works out to 2.5 / seconds, so a hat of 0.01 s or longer has dropped to exp(-2.5), about 8
  // percent, at its end. A 0.05 s hat decays at a rate of 50.
  const float decay = 0.25f / std::max(seconds, 0.01f) * 10.0f;
  for (size_t i = 0; i < out.frames(); ++i) out.at(i, 0) = high.Process(noise.Next()) * std::exp(-T(i) * decay) * 0.7f;
  return out;
}

SynthBuffer SynthVoices::Clap(uint32_t seed) {
  SynthBuffer out(0.25, 1);
  Noise noise(seed);
  Biquad band(Biquad::Kind::BandPass);
  band.Set(1400.0f, 1.2f);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = T(i);
    // Three quick slaps and a tail, as hands never meet exactly once.
    const float slaps = std::exp(-std::fmod(t, 0.011f) * 300.0f) * (t < 0.033f ? 1.0f : 0.0f);
    const float tail = std::exp(-t * 18.0f);
    // The larger of the two is taken, not the sum, so the level never exceeds 1 before scaling.
    // The second slap at 11 ms jumps back to 1 while the tail is already at 0.82.
    out.at(i, 0) = band.Process(noise.Next()) * std::max(slaps, tail) * 2.2f;
  }
  return out;
}

SynthBuffer SynthVoices::Bass(float hz, float seconds, float brightness) {
  const Envelope env{0.004f, 0.12f, 0.75f, 0.06f};
  // The key is held for `seconds` and the release comes on top: a 0.5 s note takes 0.56 s.
  SynthBuffer out(env.Length(seconds), 1);
  // Next requires a noise source, but saw and sine waves never draw from it.
  Noise noise(1);
  Oscillator saw(Waveform::Saw);
  Oscillator sub(Waveform::Sine);
  Biquad filter(Biquad::Kind::LowPass);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = T(i);
    // The filter is set anew for every sample to close over the note: at brightness 1 it goes from
    // 1580 Hz down towards 180 Hz.
    filter.Set(180.0f + 1400.0f * brightness * std::exp(-t * 9.0f), 1.1f);
    // The sine runs an octave below the note to give it weight.
    const float v = 0.55f * saw.Next(hz, noise) + 0.6f * sub.Next(hz * 0.5f, noise);
    out.at(i, 0) = synth::SoftClip(filter.Process(v) * 1.4f) * env.At(t, seconds);
  }
  return out;
}

SynthBuffer SynthVoices::Pluck(float hz, float seconds, float brightness) {
  const Envelope env{0.002f, 0.18f, 0.35f, 0.12f};
  SynthBuffer out(env.Length(seconds), 1);
  Noise noise(2);
  Oscillator a(Waveform::Square);
  Oscillator b(Waveform::Saw, 0.3);
  Biquad filter(Biquad::Kind::LowPass);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = T(i);
    filter.Set(600.0f + 5000.0f * brightness * std::exp(-t * 7.0f), 1.4f);
    // The slight detune makes the two waves drift against each other: at 440 Hz the second runs at
    // 441.76 Hz, a beat of about 1.8 per second.
    const float v = 0.5f * a.Next(hz, noise) + 0.4f * b.Next(hz * 1.004f, noise);
    out.at(i, 0) = filter.Process(v) * env.At(t, seconds) * 0.8f;
  }
  return out;
}

SynthBuffer SynthVoices::Pad(float hz, float seconds) {
  const Envelope env{0.35f, 0.4f, 0.8f, 0.6f};
  SynthBuffer out(env.Length(seconds), 1);
  Noise noise(3);
  Oscillator a(Waveform::Saw), b(Waveform::Saw, 0.33), c(Waveform::Saw, 0.66);
  Biquad filter(Biquad::Kind::LowPass);
  filter.Set(1100.0f, 0.7f);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = T(i);
    // Three saws, one a little flat and one a little sharp, start a third of a cycle apart so
    // their jumps do not coincide. The factor 0.3 below keeps their sum within 0.9 before
    // filtering.
    const float v = a.Next(hz * 0.994f, noise) + b.Next(hz, noise) + c.Next(hz * 1.006f, noise);
    out.at(i, 0) = filter.Process(v * 0.3f) * env.At(t, seconds);
  }
  return out;
}

SynthBuffer SynthVoices::Bell(float hz, float seconds) {
  SynthBuffer out(seconds, 1);
  Noise noise(4);
  Oscillator fundamental(Waveform::Sine), overtone(Waveform::Sine), shimmer(Waveform::Sine);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = T(i);
    // A 2 ms ramp from zero softens the onset.
    const float attack = std::min(1.0f, t / 0.002f);
    // The upper partials are not whole multiples of the note, which makes the sound metallic, and
    // they die away faster, so the ring mellows into the fundamental.
    const float v = fundamental.Next(hz, noise) * std::exp(-t * 4.0f) +
                    0.5f * overtone.Next(hz * 2.76f, noise) * std::exp(-t * 9.0f) +
                    0.25f * shimmer.Next(hz * 5.4f, noise) * std::exp(-t * 16.0f);
    out.at(i, 0) = v * attack * 0.6f;
  }
  return out;
}

}  // namespace engine
