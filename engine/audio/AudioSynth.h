#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

enum class Waveform : uint8_t { Sine, Square, Saw, Triangle, Noise };

// A tone whose pitch glides from startHz to endHz, with a linear fade in and out.
struct ToneSettings {
  Waveform waveform = Waveform::Sine;
  float startHz = 440.0f;
  float endHz = 440.0f;
  float seconds = 0.2f;
  float volume = 0.5f;   // peak, 0..1
  float attack = 0.01f;  // seconds of fade in
  float release = 0.05f; // seconds of fade out
  uint32_t seed = 1;     // noise only; its own generator, so sounds never shift the game's draws
};

// Sound effects made by code, as mono 16-bit clips at 44.1 kHz. Same arguments, same samples.
class AudioSynth {
 public:
  static constexpr int kSampleRate = 44100;

  static std::shared_ptr<AudioClip> Tone(std::string name, const ToneSettings& tone);
  // A seamless loop of an engine's hum: harmonics of baseHz plus a little rumble, with a
  // whole number of cycles so the end joins the start.
  static std::shared_ptr<AudioClip> EngineLoop(std::string name, float baseHz, float seconds, float volume = 0.5f);
};

}  // namespace engine
