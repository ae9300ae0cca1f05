#include "game/app/ClipLibrary.h"

#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthBuffer.h"
#include "engine/core/Log.h"
#include "game/app/EffectSounds.h"
#include "game/app/MusicTracks.h"

namespace {

using Maker = engine::SynthBuffer (*)();
using Length = double (*)();

// A sound and, for music, its length: music is made only when it first plays, since a silent
// run never needs it and a track takes a good part of a second to make.
struct Entry {
  std::string_view name;
  Maker make;
  Length music = nullptr;
};

engine::SynthBuffer Track0() { return MusicTracks::Make(0); }
engine::SynthBuffer Track1() { return MusicTracks::Make(1); }
engine::SynthBuffer Track2() { return MusicTracks::Make(2); }
engine::SynthBuffer Track3() { return MusicTracks::Make(3); }
double Track0Length() { return MusicTracks::Seconds(0); }
double Track1Length() { return MusicTracks::Seconds(1); }
double Track2Length() { return MusicTracks::Seconds(2); }
double Track3Length() { return MusicTracks::Seconds(3); }
// The player's engine in two layers, a deep one for low revs and a bright one for high revs.
engine::SynthBuffer EngineLow() { return EffectSounds::EngineLoop(55.0f, 0.5f, 0.25f); }
engine::SynthBuffer EngineHigh() { return EffectSounds::EngineLoop(110.0f, 0.2f, 0.9f); }

constexpr Entry kEntries[] = {
    {"ButtonClick", &EffectSounds::Click},
    {"NearMiss", &EffectSounds::NearMiss},
    {"LabelSlide", &EffectSounds::Slide},
    {"CountingPoints", &EffectSounds::Counting},
    {"Horn", &EffectSounds::Horn},
    {"MainMenuMusic", &MusicTracks::MenuTune, &MusicTracks::MenuSeconds},
    {"GameplayMusicA", &Track0, &Track0Length},
    {"GameplayMusicB", &Track1, &Track1Length},
    {"RadioSunsetDrive", &Track0, &Track0Length},
    {"RadioNightCircuit", &Track1, &Track1Length},
    {"RadioCoastRun", &Track2, &Track2Length},
    {"RadioOverdrive", &Track3, &Track3Length},
    {"BoostOn", &EffectSounds::BoostOn},
    {"BoostOff", &EffectSounds::BoostOff},
    {"BoostLoop", &EffectSounds::BoostLoop},
    {"TimeAdd", &EffectSounds::TimeAdd},
    {"BonusCollected", &EffectSounds::Bonus},
    {"Unlock", &EffectSounds::Unlock},
    {"CoinCounter", &EffectSounds::Tick},
    {"Crash", &EffectSounds::Crash},
    {"Wreck", &EffectSounds::Wreck},
    {"Bump", &EffectSounds::Bump},
    {"PassBy", &EffectSounds::PassBy},
    {"Coins", &EffectSounds::Coins},
    {"MeterStep", &EffectSounds::MeterStep},
    {"RunStart", &EffectSounds::RunStart},
    {"TimeUp", &EffectSounds::TimeUp},
    {"Goal", &EffectSounds::Goal},
    {"LongBoost", &EffectSounds::LongBoost},
    {"Tyres", &EffectSounds::Tyres},
    {"Thunder", &EffectSounds::Thunder},
    {"LightningStrike", &EffectSounds::LightningStrike},
    {"Rain", &EffectSounds::Rain},
    {"PlayerEngineLow", &EngineLow},
    {"PlayerEngineHigh", &EngineHigh},
};

const Entry* Find(std::string_view name) {
  for (const Entry& entry : kEntries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

bool ClipLibrary::Knows(std::string_view name) { return Find(name) != nullptr; }

std::shared_ptr<engine::AudioClip> ClipLibrary::Get(std::string_view name) {
  if (name.empty()) return nullptr;
  // Clips are immutable data shared by every engine of the process; an unknown name is kept
  // as empty so it warns once.
  static std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> clips;
  if (auto found = clips.find(name); found != clips.end()) return found->second;
  const Entry* entry = Find(name);
  if (!entry) engine::Log::Warning("sound: no sound named '" + std::string(name) + "'");
  std::shared_ptr<engine::AudioClip> clip;
  if (entry && entry->music) {
    const Maker make = entry->make;
    clip = engine::AudioClip::Deferred(std::string(name), 2, engine::SynthBuffer::kSampleRate,
                                       engine::SynthBuffer::FramesFor(entry->music()),
                                       [make] { return make().ToPcm(); });
  } else if (entry) {
    clip = entry->make().ToClip(std::string(name));
  }
  clips.emplace(std::string(name), clip);
  return clip;
}
