#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

// A looping UI sound of the results rows (slide, count), played on its owner's object unless
// the game's sound is muted.
class LoopingCue {
 public:
  void Play(engine::GameObject& owner, const std::string& clipName);
  void Stop();

 private:
  engine::Ref<engine::AudioSource> source_;
};
