#pragma once
#include "engine/core/Component.h"
#include "engine/core/RuntimeState.h"

namespace engine {

class AudioSystem;

// Where the player's ears are: its object's position and facing. The first enabled listener
// hears; without one the listener sits at the origin facing +z.
class AudioListener : public Component {
 public:
  AudioListener() = default;
  AudioListener(const AudioListener&) = default;
  ~AudioListener() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  void Detach() { system_ = nullptr; }

  RuntimeState<AudioSystem*> system_;  // the system it is registered with
};

}  // namespace engine
