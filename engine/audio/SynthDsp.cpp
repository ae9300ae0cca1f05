/*
 * Supplies the per-sample arithmetic for synthesised sounds: waveforms, envelopes, filters, pitch
 * conversion and saturation. Oscillators and filters carry state from one sample to the next, so
 * each sound needs its own and must call them once per sample, in order.
 */
#include "engine/audio/SynthDsp.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSynth.h"

namespace engine::synth {

float Wave(Waveform w, double phase, Noise& noise) {
  // Rounding down also works for negative phases: -0.25 becomes 0.75.
  const double cycle = phase - std::floor(phase);  // 0..1
  switch (w) {
    case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * cycle));
    case Waveform::Square: return cycle < 0.5 ? 1.0f : -1.0f;
    case Waveform::Saw: return static_cast<float>(2.0 * cycle - 1.0);
    case Waveform::Triangle: return static_cast<float>(1.0 - 4.0 * std::fabs(cycle - 0.5));
    case Waveform::Noise: return noise.Next();
  }
  return 0.0f;
}

float Oscillator::Next(float hz, Noise& noise) {
  const float v = Wave(waveform_, phase_, noise);
  phase_ += hz / kRate;
  // Dropping whole cycles changes nothing audible but keeps the fraction precise in long sounds.
  if (phase_ > 1e6) phase_ -= std::floor(phase_);
  return v;
}

float Envelope::At(float t, float gate) const {
  if (t < 0.0f) return 0.0f;
  auto held = [this](float s) {
    if (s < attack) return attack > 0.0f ? s / attack : 1.0f;
    const float d = s - attack;
    if (d < decay) return 1.0f + (sustain - 1.0f) * (decay > 0.0f ? d / decay : 1.0f);
    return sustain;
  };
  if (t < gate) return held(t);
  const float fromRelease = t - gate;
  if (fromRelease >= release) return 0.0f;
  // The release starts from the level reached at the gate, not from sustain. With an attack of 0.1
  // and a gate of 0.05 that level is 0.5, so halfway through the release it is 0.25.
  return held(gate) * (1.0f - fromRelease / std::max(release, 1e-6f));
}

// Replaces only the coefficients and keeps the sample history, which lets a cut-off sweep run on
// smoothly. The clamps keep the frequency below half the sample rate and the divisor above zero.
void Biquad::Set(float cutoffHz, float q) {
  const float w = static_cast<float>(kTwoPi) * std::clamp(cutoffHz, 10.0f, kRate * 0.45f) / kRate;
  const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
  const float c = std::cos(w);
  const float a0 = 1.0f + alpha;
  switch (kind_) {
    case Kind::LowPass:
      b0_ = (1.0f - c) * 0.5f;
      b1_ = 1.0f - c;
      b2_ = b0_;
      break;
    case Kind::HighPass:
      b0_ = (1.0f + c) * 0.5f;
      b1_ = -(1.0f + c);
      b2_ = b0_;
      break;
    case Kind::BandPass:
      b0_ = alpha;
      b1_ = 0.0f;
      b2_ = -alpha;
      break;
  }
  // Dividing by a0 here spares Process that division on every sample.
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2.0f * c / a0;
  a2_ = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older value must be moved before the newer one overwrites it.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void OnePole::Set(float cutoffHz) {
  coefficient_ = 1.0f - std::exp(-static_cast<float>(kTwoPi) * std::max(cutoffHz, 1.0f) / kRate);
}

// Note 69 is 440 Hz and twelve steps double it, so note 81 is 880 Hz.
float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float SoftClip(float x) { return std::tanh(x); }

}  // namespace engine::synth
