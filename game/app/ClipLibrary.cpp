#include "game/app/ClipLibrary.h"

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"

namespace {

uint32_t NameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// Eight notes of a minor pentatonic run picked by the name, as one looping clip.
std::shared_ptr<engine::AudioClip> MakeMusic(const std::string& name) {
  static constexpr float kScale[] = {220.0f, 261.6f, 293.7f, 329.6f, 392.0f, 440.0f};
  uint32_t h = NameHash(name);
  std::vector<int16_t> samples;
  for (int note = 0; note < 8; ++note) {
    engine::ToneSettings tone;
    tone.waveform = engine::Waveform::Triangle;
    tone.startHz = tone.endHz = kScale[h % 6];
    tone.seconds = 0.25f;
    tone.volume = 0.35f;
    h = h * 1103515245u + 12345u;
    const auto clip = engine::AudioSynth::Tone(name, tone);
    samples.insert(samples.end(), clip->samples().begin(), clip->samples().end());
  }
  return engine::AudioClip::FromSamples(name, std::move(samples), 1, engine::AudioSynth::kSampleRate);
}

std::shared_ptr<engine::AudioClip> MakeCue(const std::string& name) {
  const uint32_t h = NameHash(name);
  engine::ToneSettings tone;
  tone.waveform = engine::Waveform::Square;
  tone.startHz = 600.0f + static_cast<float>(h % 600);
  tone.endHz = tone.startHz * 1.5f;
  tone.seconds = 0.15f;
  tone.volume = 0.3f;
  return engine::AudioSynth::Tone(name, tone);
}

bool IsMusic(std::string_view name) { return name.find("Music") != std::string_view::npos; }

}  // namespace

std::shared_ptr<engine::AudioClip> ClipLibrary::Get(std::string_view name) {
  if (name.empty()) return nullptr;
  static std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> clips;
  if (auto found = clips.find(name); found != clips.end()) return found->second;
  const std::string key(name);
  auto clip = IsMusic(name) ? MakeMusic(key) : MakeCue(key);
  clips.emplace(key, clip);
  return clip;
}
