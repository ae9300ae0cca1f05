#pragma once

namespace engine {
class Transform;
class UiButton;
}  // namespace engine

// The sound switches: the sound on and off (the mute) and the music on and off, each a pair
// of buttons whose label is white for the state in force.
class SoundOptionsBuilder {
 public:
  SoundOptionsBuilder() = delete;
  // Rows SOUND and MUSIC under `parent` (an element of a canvas laid out for a 1280 x 720
  // reference screen), in the look of the graphics options.
  static void Build(engine::Transform& parent);
  // Makes `button` one of a pair: the on button (`positive`) or the off one, of all sound or
  // of the music alone.
  static void MakeSwitch(engine::UiButton& button, bool positive, bool music);
};
