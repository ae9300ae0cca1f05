#pragma once
#include <cstdint>

namespace engine {

enum class Waveform : uint8_t;

// Building blocks of the synthesiser, each processing one sample at a time.
namespace synth {

inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr float kRate = 44100.0f;

// Deterministic white noise in -1..1 (xorshift32), with its own state so sounds never shift
// the game's random draws.
class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483647.5f - 1.0f;
  }

 private:
  uint32_t state_;
};

// One cycle of a waveform at `phase` (cycles; only the fraction counts).
float Wave(Waveform waveform, double phase, Noise& noise);

// A phase accumulator for an oscillator whose frequency may change every sample.
class Oscillator {
 public:
  explicit Oscillator(Waveform waveform, double phase = 0.0) : waveform_(waveform), phase_(phase) {}
  float Next(float hz, Noise& noise);

 private:
  Waveform waveform_;
  double phase_;
};

// Attack, decay, sustain, release: attack and decay from the note's start, release after
// `gate` seconds, level 0..1.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
  float At(float t, float gate) const;
  float Length(float gate) const { return gate + release; }
};

// Two-pole filter (the familiar cookbook biquads); cutoff and resonance may change per sample.
class Biquad {
 public:
  enum class Kind : uint8_t { LowPass, HighPass, BandPass };
  explicit Biquad(Kind kind) : kind_(kind) {}
  void Set(float cutoffHz, float q);
  float Process(float x);

 private:
  Kind kind_;
  float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
  float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

// Gentle one-pole low-pass, for smoothing and darkening.
class OnePole {
 public:
  void Set(float cutoffHz);
  float Process(float x) { return state_ += coefficient_ * (x - state_); }

 private:
  float coefficient_ = 1.0f;
  float state_ = 0.0f;
};

float MidiToHz(float note);
// Smooth saturation for warmth and to tame peaks.
float SoftClip(float x);

}  // namespace synth
}  // namespace engine
