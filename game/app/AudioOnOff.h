#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Text;
}

// One of the two sound buttons: the sound-on button (positive) or the sound-off one. Its label
// is white while the sound is in its state, faded otherwise. With `music` the pair switches the
// music alone.
class AudioOnOff : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  engine::Color inactiveCol{1.0f, 1.0f, 1.0f, 0.5f};
  bool positive = true;
  bool music = false;

  void OnClick();  // the sound-on button unmutes, the sound-off button mutes (or the music's)

  void Awake() override;
  void Update() override;

 private:
  void ShowState();
};
