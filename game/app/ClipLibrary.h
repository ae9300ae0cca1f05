#pragma once
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

// The game's sounds by the names the tuning asset uses, made by code on first use and kept.
// Music names give a short looping phrase, other names a short cue; the same name always
// gives the same samples.
class ClipLibrary {
 public:
  ClipLibrary() = delete;
  static std::shared_ptr<engine::AudioClip> Get(std::string_view name);  // nullptr for an empty name
};
