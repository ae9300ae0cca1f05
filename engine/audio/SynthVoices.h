#pragma once
#include <cstdint>

#include "engine/audio/SynthBuffer.h"

namespace engine {

// Instruments of the synthesiser: each renders one note as a mono buffer that a sequence
// mixes in at the note's time. Same arguments, same samples.
class SynthVoices {
 public:
  SynthVoices() = delete;

  static SynthBuffer Kick(float punch = 1.0f);
  static SynthBuffer Snare(uint32_t seed = 3);
  static SynthBuffer HiHat(float seconds, uint32_t seed = 5);
  static SynthBuffer Clap(uint32_t seed = 7);
  // Saw and a sine an octave below through a low-pass that closes over the note.
  static SynthBuffer Bass(float hz, float seconds, float brightness = 1.0f);
  // A plucked square-ish lead; `brightness` 0..1 opens its filter.
  static SynthBuffer Pluck(float hz, float seconds, float brightness = 0.6f);
  // Three detuned saws, soft attack and release, darkened: sustained chords.
  static SynthBuffer Pad(float hz, float seconds);
  // A bell-like tone (sine with a quick inharmonic overtone) for chimes and jingles.
  static SynthBuffer Bell(float hz, float seconds);
};

}  // namespace engine
