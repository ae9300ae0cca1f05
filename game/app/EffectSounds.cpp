/*
 * Computes sound effects sample by sample from oscillators, seeded noise and filters. The helpers
 * in the unnamed namespace build single layers; the public functions mix such layers at start
 * times in seconds, with a gain and an optional pan, or fill a buffer directly. The functions here
 * keep no state between calls, and their seeds are fixed or counted from a loop index. Where
 * Normalize is used it comes last, after mixing and after Looped, so that it acts on the finished
 * buffer.
 */
#include "game/app/EffectSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/SynthDsp.h"
#include "engine/audio/SynthVoices.h"

using engine::SynthBuffer;
using engine::SynthVoices;
using engine::Waveform;
using engine::synth::Biquad;
using engine::synth::MidiToHz;
using engine::synth::Noise;
using engine::synth::OnePole;
using engine::synth::Oscillator;

namespace {

// Turns a frame index into seconds, so envelopes can be written in time and not in samples.
float T(size_t i) { return static_cast<float>(i) / engine::synth::kRate; }

// Filtered noise whose band sweeps from `fromHz` to `toHz`, shaped by `shape(t)`.
template <class Shape>
SynthBuffer Sweep(double seconds, float fromHz, float toHz, float q, uint32_t seed, Shape shape) {
  // One channel is enough for a layer: the caller gives it a place with the pan of Mix.
  SynthBuffer out(seconds, 1);
  Noise noise(seed);
  Biquad band(Biquad::Kind::BandPass);
  const float n = static_cast<float>(out.frames());
  for (size_t i = 0; i < out.frames(); ++i) {
    const float p = static_cast<float>(i) / n;
    // The centre moves by equal ratios, not equal steps, which the ear hears as an even glide:
    // from 300 to 5000 Hz it stands near 1225 Hz at the halfway point, p = 0.5. Both ends must be
    // above zero, because of the division and the power.
    band.Set(fromHz * std::pow(toHz / fromHz, p), q);
    out.at(i, 0) = band.Process(noise.Next()) * shape(T(i), p);
  }
  return out;
}

// A metal clang: a few inharmonic partials ringing down.
SynthBuffer Clang(float hz, float seconds, float decay) {
  SynthBuffer out(seconds, 1);
  Noise noise(9);
  static constexpr std::array<float, 4> kPartials{1.0f, 2.32f, 3.17f, 4.61f};
  std::array<Oscillator, 4> partials{Oscillator(Waveform::Sine), Oscillator(Waveform::Sine, 0.2),
                                     Oscillator(Waveform::Sine, 0.5), Oscillator(Waveform::Sine, 0.7)};
  for (size_t i = 0; i < out.frames(); ++i) {
    float v = 0.0f;
    for (size_t k = 0; k < partials.size(); ++k) {
      // Higher partials start quieter and die sooner, as in struck metal. The fourth, k = 3,
      // starts at a quarter of the first one's level and decays 2.8 times as fast, so the clang
      // darkens while it rings.
      v += partials[k].Next(hz * kPartials[k], noise) * std::exp(-T(i) * decay * (1.0f + static_cast<float>(k) * 0.6f)) /
           (1.0f + static_cast<float>(k));
    }
    out.at(i, 0) = v * 0.5f;
  }
  return out;
}

// A low body blow: a sine falling in pitch.
SynthBuffer Thump(float fromHz, float toHz, float seconds, float decay) {
  SynthBuffer out(seconds, 1);
  Noise noise(1);
  Oscillator body(Waveform::Sine);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = T(i);
    // The pitch falls towards toHz without quite reaching it: from 140 to 38 Hz it is near 75 Hz
    // after 0.05 s. The doubling before SoftClip drives the loud start into the clipper, while the
    // quieter tail passes with less change.
    out.at(i, 0) = engine::synth::SoftClip(2.0f * body.Next(toHz + (fromHz - toHz) * std::exp(-t * 20.0f), noise) * std::exp(-t * decay));
  }
  return out;
}

// Crunching: noise through a low band, broken into grains.
SynthBuffer Crunch(double seconds, float hz, uint32_t seed, float decay) {
  SynthBuffer out(seconds, 1);
  // The grain levels have their own generator, so drawing one does not shift the hiss sequence. A
  // call therefore takes up two seeds, its own and the next, which is why the two crunches of
  // Crash use 21 and 23.
  Noise noise(seed), grains(seed + 1);
  Biquad band(Biquad::Kind::BandPass), low(Biquad::Kind::LowPass);
  band.Set(hz, 0.9f);
  low.Set(hz * 3.0f, 0.7f);
  float grain = 1.0f;
  for (size_t i = 0; i < out.frames(); ++i) {
    // The level is held for 180 samples and then jumps to a new one, at least 0.35. The jumps give
    // the crunch its grain, and the floor keeps the noise from dropping out between them.
    if (i % 180 == 0) grain = 0.35f + 0.65f * std::fabs(grains.Next());
    out.at(i, 0) = low.Process(band.Process(noise.Next())) * grain * std::exp(-T(i) * decay) * 3.0f;
  }
  return out;
}

// Notes of bells one after another.
SynthBuffer Chime(std::initializer_list<float> midiNotes, double gap, double ring, float gain = 1.0f) {
  // Leaves room for the last note to ring. Two notes with a gap of 0.09 and a ring of 0.6 make
  // 0.78 s; the second starts at 0.09, with 0.69 s left for it.
  SynthBuffer out(gap * static_cast<double>(midiNotes.size()) + ring, 2);
  double at = 0.0;
  float pan = -0.3f;
  for (float note : midiNotes) {
    out.Mix(SynthVoices::Bell(MidiToHz(note), static_cast<float>(ring)), at, gain, pan);
    at += gap;
    // Successive notes swap sides, starting at -0.3.
    pan = -pan;
  }
  return out;
}

// A layer or effect with a single channel, silent until its caller fills it.
SynthBuffer Mono(double seconds) { return SynthBuffer(seconds, 1); }

}  // namespace

// The impact layers start within 0.03 s of each other to be heard as one blow; the second clang at
// 0.11 s and the shards follow as debris.
SynthBuffer EffectSounds::Crash() {
  SynthBuffer out(1.8, 2);
  out.Mix(Thump(140.0f, 38.0f, 0.9f, 5.0f), 0.0, 0.9f);
  out.Mix(Crunch(1.2, 600.0f, 21, 3.5f), 0.0, 0.8f, -0.2f);
  out.Mix(Crunch(0.9, 1800.0f, 23, 5.0f), 0.02, 0.5f, 0.3f);
  out.Mix(Clang(310.0f, 1.4, 3.0f), 0.03, 0.45f, 0.4f);
  out.Mix(Clang(523.0f, 1.0, 5.0f), 0.11, 0.3f, -0.5f);
  Noise glass(31);
  for (int k = 0; k < 14; ++k) {  // glass shards landing over the next second
    // Shards are spaced 0.07 s apart, from 0.12 s to 1.03 s, and a random shift of each start
    // breaks the even rhythm.
    const double at = 0.12 + 0.07 * k + 0.03 * glass.Next();
    out.Mix(SynthVoices::Bell(3200.0f + 1800.0f * std::fabs(glass.Next()), 0.25f), at, 0.12f, glass.Next());
  }
  out.Normalize(0.95f);
  return out;
}

// Built like Crash but with shorter layers, one clang and no glass; its longest layer lasts 0.7 s
// of the 0.9 s buffer.
SynthBuffer EffectSounds::Wreck() {
  SynthBuffer out(0.9, 2);
  out.Mix(Thump(120.0f, 45.0f, 0.6f, 8.0f), 0.0, 0.8f);
  out.Mix(Crunch(0.7, 800.0f, 41, 6.0f), 0.0, 0.8f, 0.2f);
  out.Mix(Clang(410.0f, 0.7, 6.0f), 0.02, 0.35f, -0.3f);
  out.Normalize(0.85f);
  return out;
}

// There is no metal layer, and the decay rates of 14 and 16 end the knock quickly. The 0.6 given
// to Normalize, against 0.95 for Crash, keeps it a minor event.
SynthBuffer EffectSounds::Bump() {
  SynthBuffer out(0.35, 2);
  out.Mix(Thump(110.0f, 60.0f, 0.3f, 14.0f), 0.0, 0.7f);
  out.Mix(Crunch(0.25, 900.0f, 51, 16.0f), 0.0, 0.4f);
  out.Normalize(0.6f);
  return out;
}

SynthBuffer EffectSounds::BoostOn() {
  SynthBuffer out(1.1, 2);
  // The first factor ramps up over 0.05 s, because noise starting at full level would click.
  out.Mix(Sweep(1.1, 300.0f, 5000.0f, 1.4f, 61, [](float t, float) { return std::min(1.0f, t / 0.05f) * std::exp(-t * 2.2f) * 3.0f; }),
          0.0, 0.8f);
  SynthBuffer roar = Mono(1.0);
  Noise n(62);
  Oscillator saw(Waveform::Saw);
  Biquad low(Biquad::Kind::LowPass);
  for (size_t i = 0; i < roar.frames(); ++i) {
    const float t = T(i);
    // Cutoff and pitch rise together over the second: the filter opens from 400 to 2900 Hz while
    // the saw climbs from 70 to 330 Hz.
    low.Set(400.0f + 2500.0f * t, 1.2f);
    roar.at(i, 0) = low.Process(saw.Next(70.0f + 260.0f * t, n)) * std::min(1.0f, t / 0.02f) * std::exp(-t * 2.5f);
  }
  out.Mix(roar, 0.0, 0.7f);
  out.Mix(Thump(90.0f, 50.0f, 0.4f, 9.0f), 0.0, 0.6f);
  out.Normalize(0.85f);
  return out;
}

SynthBuffer EffectSounds::BoostOff() {
  SynthBuffer out(0.8, 2);
  // The factor 1 - p reaches zero just as the buffer ends, so the whoosh needs no further fade.
  out.Mix(Sweep(0.8, 3000.0f, 250.0f, 1.2f, 63, [](float t, float p) { return std::min(1.0f, t / 0.03f) * (1.0f - p) * 2.5f; }),
          0.0, 0.8f);
  SynthBuffer fall = Mono(0.7);
  Noise n(64);
  Oscillator saw(Waveform::Saw);
  Biquad low(Biquad::Kind::LowPass);
  low.Set(900.0f, 1.0f);
  for (size_t i = 0; i < fall.frames(); ++i) {
    const float t = T(i);
    // The 0.7 in the fade is the length of this buffer; change both together, since a longer
    // buffer would take the gain below zero. Over that time the saw drops from 260 to 92 Hz.
    fall.at(i, 0) = low.Process(saw.Next(260.0f - 240.0f * t, n)) * (1.0f - t / 0.7f);
  }
  out.Mix(fall, 0.0, 0.5f);
  out.Normalize(0.7f);
  return out;
}

SynthBuffer EffectSounds::BoostLoop() {
  // Some of the raw length is there for Looped to work with when it joins the end to the start;
  // the sound itself has no attack or decay, which would be heard again at each repeat.
  SynthBuffer raw(2.4, 1);
  Noise noise(71);
  Biquad low(Biquad::Kind::LowPass), band(Biquad::Kind::BandPass);
  Oscillator whine(Waveform::Triangle), flutter(Waveform::Sine);
  for (size_t i = 0; i < raw.frames(); ++i) {
    const float t = T(i);
    // The sine is moved into the range 0 to 1, so the cutoff below swings between 700 and 1200 Hz
    // six times a second.
    const float wobble = 0.5f + 0.5f * flutter.Next(6.0f, noise);
    low.Set(700.0f + 500.0f * wobble, 0.8f);
    band.Set(2400.0f, 2.0f);
    // One noise sample feeds both filters, so the low roar and the hiss above it come from the
    // same source and blend.
    const float n = noise.Next();
    raw.at(i, 0) = low.Process(n) * 2.2f + band.Process(n) * 0.5f + 0.12f * whine.Next(880.0f + 20.0f * std::sin(t * 3.0f), noise);
  }
  SynthBuffer out = raw.Looped(0.4);
  out.Normalize(0.55f);
  return out;
}

// Notes 88 and 95 lie seven semitones apart, a rising fifth, about 1319 and 1976 Hz in standard
// tuning.
SynthBuffer EffectSounds::TimeAdd() {
  SynthBuffer out = Chime({88.0f, 95.0f}, 0.09, 0.6);
  out.Normalize(0.7f);
  return out;
}

SynthBuffer EffectSounds::Bonus() {
  // The five notes climb a C major chord over more than an octave. They start 0.06 s apart, so the
  // last comes in at 0.24 s while the earlier ones still ring.
  SynthBuffer out = Chime({84.0f, 88.0f, 91.0f, 96.0f, 100.0f}, 0.06, 0.7);
  out.Mix(Sweep(0.6, 4000.0f, 9000.0f, 2.0f, 81, [](float t, float) { return std::exp(-t * 5.0f); }), 0.0, 0.25f);
  out.Normalize(0.75f);
  return out;
}

SynthBuffer EffectSounds::Unlock() {
  SynthBuffer out(1.0, 2);
  const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};
  // The four plucks start at 0, 0.07, 0.14 and 0.21 s and move from left to right, with pans from
  // -0.4 to 0.41. The bell below comes at 0.28 s, the next step of the same rhythm.
  for (int k = 0; k < 4; ++k) out.Mix(SynthVoices::Pluck(MidiToHz(notes[k]), 0.18f, 0.8f), 0.07 * k, 0.5f, -0.4f + 0.27f * k);
  out.Mix(SynthVoices::Bell(MidiToHz(96.0f), 0.7f), 0.28, 0.5f);
  out.Normalize(0.7f);
  return out;
}

SynthBuffer EffectSounds::Tick() {
  SynthBuffer out = Mono(0.05);
  Noise n(91);
  Oscillator blip(Waveform::Sine);
  // The level is set here by the factor 0.6, with no Normalize. At the end, 0.05 s, the decay has
  // reached about 0.0025, so the cut is not heard. Counting reuses this sound, so a change here
  // alters both.
  for (size_t i = 0; i < out.frames(); ++i) out.at(i, 0) = blip.Next(2400.0f, n) * std::exp(-T(i) * 120.0f) * 0.6f;
  return out;
}

SynthBuffer EffectSounds::Click() {
  SynthBuffer out = Mono(0.06);
  Noise n(93);
  Oscillator body(Waveform::Sine);
  Biquad band(Biquad::Kind::BandPass);
  band.Set(3500.0f, 1.5f);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = T(i);
    // The noise is the snap and the tone the body: after 0.01 s the noise envelope is down to
    // about 0.08, while that of the tone is still at 0.41.
    out.at(i, 0) = band.Process(n.Next()) * std::exp(-t * 250.0f) * 1.5f + body.Next(1100.0f, n) * std::exp(-t * 90.0f) * 0.35f;
  }
  out.Normalize(0.5f);
  return out;
}

SynthBuffer EffectSounds::NearMiss() {
  SynthBuffer out(0.45, 2);
  // The fade to zero at p = 1 ends the swish at 0.4 s, inside the 0.45 s buffer.
  out.Mix(Sweep(0.4, 1200.0f, 5200.0f, 1.6f, 101, [](float t, float p) { return std::min(1.0f, t / 0.04f) * (1.0f - p) * 3.0f; }),
          0.0, 0.7f);
  out.Mix(SynthVoices::Bell(MidiToHz(91.0f), 0.3f), 0.05, 0.25f);
  out.Normalize(0.6f);
  return out;
}

SynthBuffer EffectSounds::PassBy() {
  SynthBuffer out = Mono(1.0);
  Noise n(111);
  Oscillator engineTone(Waveform::Saw);
  Biquad low(Biquad::Kind::LowPass), band(Biquad::Kind::BandPass);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = T(i);
    // A bell curve, 1 at 0.35 s and below 0.01 at the start, so the sound rises from near silence
    // and sinks back without a separate fade. It also drives both filters, which makes the car
    // brighter as it comes near.
    const float closeness = std::exp(-std::pow((t - 0.35f) / 0.16f, 2.0f));  // nearest at 0.35 s
    // The pitch holds at 130 Hz until the car is level, then slides to 95 Hz by 0.5 s; at 0.425 s
    // it is 112.5 Hz. Without the min it would go on falling to the end.
    const float hz = t < 0.35f ? 130.0f : 130.0f - 35.0f * std::min(1.0f, (t - 0.35f) / 0.15f);  // Doppler drop
    low.Set(500.0f + 2500.0f * closeness, 0.8f);
    band.Set(1500.0f + 1500.0f * closeness, 0.8f);
    out.at(i, 0) = (low.Process(engineTone.Next(hz, n)) * 0.5f + band.Process(n.Next()) * 1.4f) * closeness;
  }
  out.Normalize(0.7f);
  return out;
}

SynthBuffer EffectSounds::Slide() {
  // The shape is flat because any rise or decay would pulse at each repeat. The sweep ends at 1400
  // Hz and starts at 900 Hz, a step which the join made by Looped has to cover.
  SynthBuffer raw = Sweep(1.0, 900.0f, 1400.0f, 0.8f, 121, [](float, float) { return 1.5f; });
  SynthBuffer out = raw.Looped(0.3);
  out.Normalize(0.35f);
  return out;
}

SynthBuffer EffectSounds::Counting() {
  SynthBuffer out = Mono(0.25);  // four ticks per loop
  const SynthBuffer tick = Tick();
  // The spacing is a quarter of the buffer, so the gap from the last tick to the first of the next
  // round equals the others. A tick lasts 0.05 s and is over before the next begins at 0.0625 s.
  for (int k = 0; k < 4; ++k) out.Mix(tick, 0.0625 * k, 0.8f);
  return out;
}

SynthBuffer EffectSounds::Horn() {
  // Two reed tones a major third apart through the horn's bell; whole cycles of both in 0.5 s.
  SynthBuffer out = Mono(0.5);
  Noise n(131);
  Oscillator low(Waveform::Square), high(Waveform::Square);
  Biquad bell(Biquad::Kind::BandPass), body(Biquad::Kind::LowPass);
  bell.Set(650.0f, 1.3f);
  body.Set(2600.0f, 0.7f);
  for (size_t i = 0; i < out.frames(); ++i) {
    // For a loop of 0.5 s each frequency has to be a multiple of 2 Hz: 270 Hz gives 135 cycles and
    // 340 Hz gives 170. An odd value would stop half way through a cycle and click at the seam.
    const float v = low.Next(270.0f, n) + high.Next(340.0f, n);
    // A little of the unfiltered tone is added to the band so that the horn keeps some edge; the
    // low-pass then rounds it off before the clipper.
    out.at(i, 0) = engine::synth::SoftClip(body.Process(bell.Process(v) * 2.5f + v * 0.15f));
  }
  out.Normalize(0.7f);
  return out;
}

SynthBuffer EffectSounds::Coins() {
  SynthBuffer out(0.9, 2);
  Noise scatter(141);
  for (int k = 0; k < 9; ++k) {
    const double at = 0.05 * k + 0.02 * std::fabs(scatter.Next());
    const float hz = 2600.0f + 900.0f * std::fabs(scatter.Next());
    out.Mix(SynthVoices::Bell(hz, 0.35f), at, 0.4f, scatter.Next() * 0.7f);
    // A second, quieter bell a fifth higher and 0.01 s later gives each coin a double clink. Its
    // pan is drawn separately, so the pair is spread out.
    out.Mix(SynthVoices::Bell(hz * 1.5f, 0.2f), at + 0.01, 0.15f, scatter.Next() * 0.7f);
  }
  out.Normalize(0.6f);
  return out;
}

SynthBuffer EffectSounds::MeterStep() {
  SynthBuffer out = Mono(0.15);
  Noise n(151);
  Oscillator tone(Waveform::Triangle);
  for (size_t i = 0; i < out.frames(); ++i) {
    const float t = T(i);
    // The tone rises one octave, 900 to 1800 Hz, over the 0.15 s of the buffer; that figure in the
    // formula must match the length above. The 0.004 s ramp takes the click off the start.
    out.at(i, 0) = tone.Next(900.0f + 900.0f * t / 0.15f, n) * std::min(1.0f, t / 0.004f) * std::exp(-t * 22.0f) * 0.6f;
  }
  return out;
}

// All three notes start together as one signal: 79 and its fifth, 86, on either side, and the bell
// on 91, an octave above the lower pluck.
SynthBuffer EffectSounds::RunStart() {
  SynthBuffer out(0.8, 2);
  out.Mix(SynthVoices::Pluck(MidiToHz(79.0f), 0.5f, 1.0f), 0.0, 0.5f, -0.2f);
  out.Mix(SynthVoices::Pluck(MidiToHz(86.0f), 0.5f, 1.0f), 0.0, 0.4f, 0.2f);
  out.Mix(SynthVoices::Bell(MidiToHz(91.0f), 0.6f), 0.0, 0.3f);
  out.Normalize(0.6f);
  return out;
}

SynthBuffer EffectSounds::TimeUp() {
  SynthBuffer out(1.0, 2);
  const float notes[] = {72.0f, 67.0f, 60.0f};
  for (int k = 0; k < 3; ++k) out.Mix(SynthVoices::Pluck(MidiToHz(notes[k]), 0.22f, 0.5f), 0.2 * k, 0.6f);
  // The bass enters at 0.4 s together with the third and lowest pluck, also on a C, to weigh down
  // the end of the fall.
  out.Mix(SynthVoices::Bass(MidiToHz(36.0f), 0.4f, 0.6f), 0.4, 0.5f);
  out.Normalize(0.65f);
  return out;
}

SynthBuffer EffectSounds::Goal() {
  SynthBuffer out(1.6, 2);
  const float notes[] = {72.0f, 76.0f, 79.0f};
  for (int k = 0; k < 3; ++k) out.Mix(SynthVoices::Pluck(MidiToHz(notes[k]), 0.14f, 0.9f), 0.12 * k, 0.5f, -0.3f + 0.3f * k);
  // The plucks come every 0.12 s, so 0.36 s is the next beat: there the chord and the bell enter
  // together, an octave above the plucked notes.
  for (float note : {84.0f, 88.0f, 91.0f}) out.Mix(SynthVoices::Pad(MidiToHz(note), 0.7f), 0.36, 0.35f);
  out.Mix(SynthVoices::Bell(MidiToHz(96.0f), 1.0f), 0.36, 0.4f);
  out.Normalize(0.75f);
  return out;
}

SynthBuffer EffectSounds::LongBoost() {
  SynthBuffer out = Chime({79.0f, 83.0f, 86.0f, 91.0f}, 0.08, 0.8);
  // The pad lies an octave below the first chime and starts with it, holding the run of bells
  // together.
  out.Mix(SynthVoices::Pad(MidiToHz(67.0f), 0.5f), 0.0, 0.3f);
  out.Normalize(0.7f);
  return out;
}

SynthBuffer EffectSounds::Tyres() {
  SynthBuffer raw = Mono(1.3);
  Noise n(161);
  Oscillator wobble(Waveform::Sine);
  Biquad squeal(Biquad::Kind::BandPass), hiss(Biquad::Kind::HighPass);
  hiss.Set(3000.0f, 0.7f);
  for (size_t i = 0; i < raw.frames(); ++i) {
    // The high q of 9 narrows the noise until it sounds like a pitch, and the wobble moves that
    // pitch between 1320 and 1680 Hz seven times a second.
    squeal.Set(1500.0f + 180.0f * wobble.Next(7.0f, n), 9.0f);
    const float v = n.Next();
    raw.at(i, 0) = squeal.Process(v) * 3.5f + hiss.Process(v) * 0.15f;
  }
  SynthBuffer out = raw.Looped(0.3);
  out.Normalize(0.5f);
  return out;
}

SynthBuffer EffectSounds::Thunder() {
  SynthBuffer out(3.5, 2);
  out.Mix(Crunch(0.4, 2500.0f, 171, 9.0f), 0.0, 0.6f, 0.2f);  // the crack
  SynthBuffer roll = Mono(3.4);
  Noise n(172), swell(173);
  Biquad low(Biquad::Kind::LowPass);
  low.Set(220.0f, 0.8f);
  OnePole envelope;
  envelope.Set(6.0f);
  float target = 1.0f;
  for (size_t i = 0; i < roll.frames(); ++i) {
    // Every 4000 samples the roll gets a new strength of at least 0.3. The one-pole filter glides
    // towards it, since a sudden step would be heard as a knock.
    if (i % 4000 == 0) target = 0.3f + 0.7f * std::fabs(swell.Next());
    const float t = T(i);
    roll.at(i, 0) = low.Process(n.Next()) * envelope.Process(target) * std::exp(-t * 1.1f) * 6.0f;
  }
  // The roll lasts 3.4 s and starts at 0.05 s, so it ends just inside the 3.5 s buffer, behind the
  // crack.
  out.Mix(roll, 0.05, 1.0f);
  out.Normalize(0.9f);
  return out;
}

SynthBuffer EffectSounds::LightningStrike() {
  SynthBuffer out(1.6, 2);
  // The bolt's strokes snap one after another, then the air crackles and booms.
  constexpr std::array<double, 3> kStrokes{0.0, 0.045, 0.11};
  for (size_t k = 0; k < kStrokes.size(); ++k) {
    const float pan = k % 2 == 0 ? -0.25f : 0.25f;
    // The strokes overlap, each lasting 0.12 s. They weaken from 1.0 to 0.8 and 0.6 and change
    // sides, and each has its own seed so that they do not sound like one snap repeated.
    out.Mix(Crunch(0.12, 4200.0f, 211 + static_cast<uint32_t>(k), 35.0f), kStrokes[k], 1.0f - 0.2f * static_cast<float>(k), pan);
  }
  out.Mix(Crunch(0.7, 6500.0f, 215, 6.0f), 0.02, 0.45f, 0.1f);  // the crackle
  out.Mix(Thump(95.0f, 32.0f, 1.5f, 2.6f), 0.01, 0.9f);          // the boom
  out.Normalize(0.95f);
  return out;
}

SynthBuffer EffectSounds::Rain() {
  SynthBuffer raw(3.3, 2);
  for (int c = 0; c < 2; ++c) {  // each ear its own hiss, so the rain sounds wide
    Noise n(191 + static_cast<uint32_t>(c));
    Biquad band(Biquad::Kind::BandPass);
    band.Set(2800.0f, 0.5f);
    for (size_t i = 0; i < raw.frames(); ++i) raw.at(i, c) = band.Process(n.Next()) * 0.9f;
  }
  Noise drops(193);
  for (int k = 0; k < 90; ++k) {  // heavier drops ticking on the bodywork
    const double at = 3.3 * std::fabs(drops.Next());
    // The drops go in before Looped, so they take part in the join like the hiss. A different seed
    // for each keeps the ticks from sounding alike.
    raw.Mix(SynthVoices::HiHat(0.03f, 200 + static_cast<uint32_t>(k)), at, 0.5f + 0.4f * std::fabs(drops.Next()), drops.Next());
  }
  SynthBuffer out = raw.Looped(0.3);
  out.Normalize(0.45f);
  return out;
}

SynthBuffer EffectSounds::EngineLoop(float firingHz, float rough, float bright, float seconds) {
  // Whole firing pulses per loop, so the end joins the start.
  const int pulses = std::max(1, static_cast<int>(std::lround(firingHz * seconds)));
  const double pulseSeconds = static_cast<double>(seconds) / pulses;
  SynthBuffer out = Mono(seconds);
  Noise n(181), cylinders(182);
  std::vector<float> strength(static_cast<size_t>(pulses));
  // Each pulse gets one strength for the whole loop. With rough at 0 all are 1; a larger value
  // weakens some, and the same pattern returns in each round.
  for (float& s : strength) s = 1.0f - rough * 0.5f * std::fabs(cylinders.Next());
  Biquad exhaust(Biquad::Kind::LowPass), resonance(Biquad::Kind::BandPass);
  exhaust.Set(350.0f + 1800.0f * bright, 1.0f);
  resonance.Set(140.0f + 300.0f * bright, 2.5f);
  // Two passes over the loop: the first settles the filters, the second is kept.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < out.frames(); ++i) {
      const double t = static_cast<double>(i) / engine::synth::kRate;
      // Rounding in the division could give an index one past the end for the last samples, hence
      // the limit.
      const size_t pulse = std::min(static_cast<size_t>(t / pulseSeconds), strength.size() - 1);
      const float inPulse = static_cast<float>(std::fmod(t, pulseSeconds) / pulseSeconds);
      // Each pulse starts at its strength less 0.25 and falls to about -0.25 before the next,
      // which gives the filters a sharp edge at the firing rate.
      const float bang = std::exp(-inPulse * 6.0f) * strength[pulse] - 0.25f;
      const float v = bang + 0.15f * n.Next() * std::exp(-inPulse * 3.0f);
      const float shaped = exhaust.Process(v) + 0.6f * resonance.Process(v);
      if (pass == 1) out.at(i, 0) = engine::synth::SoftClip(shaped * 1.8f);
    }
  }
  // Pulses push one way; a loop that sits off zero would add up to a hum-less offset in the mix.
  double mean = 0.0;
  // The mean is taken after SoftClip, which shifts it by bending the two sides unequally, and
  // removed before Normalize, so that the level is set on the centred wave.
  for (size_t i = 0; i < out.frames(); ++i) mean += out.at(i, 0);
  mean /= static_cast<double>(std::max<size_t>(out.frames(), 1));
  for (size_t i = 0; i < out.frames(); ++i) out.at(i, 0) -= static_cast<float>(mean);
  out.Normalize(0.6f);
  return out;
}
