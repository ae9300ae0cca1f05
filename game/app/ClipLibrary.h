#pragma once
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

// The game's sounds by name (the names the tuning asset and the sound manager use), made by
// the synthesiser on first use and kept for the process: the same name always gives the same
// clip. Look clips up when a scene or component sets up, not per frame.
class ClipLibrary {
 public:
  ClipLibrary() = delete;
  // nullptr for an empty name; an unknown name warns once and gives nullptr.
  static std::shared_ptr<engine::AudioClip> Get(std::string_view name);
  static bool Knows(std::string_view name);
};
