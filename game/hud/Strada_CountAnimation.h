#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/hud/LoopingCue.h"

namespace engine {
class Text;
}

// A results number that counts up: "GetNumber" takes the label's number as the target and
// shows 0; once its row has slid in, StartCount counts on real time to the target, with a
// counting sound, then marks itself and its row ended and switches itself off.
class Strada_CountAnimation : public engine::Component {
 public:
  static constexpr float kCountPerSecond = 1000.0f;
  static constexpr float kSnap = 0.05f;

  engine::Ref<engine::Text> label;  // unset: the Text on this object
  float target = 0.0f;
  float shown = 0.0f;
  bool counting = false;
  bool ended = false;

  void Awake() override;
  void Update() override;

  void GetNumber();  // a label that is not a number counts to 0
  void StartCount();

 private:
  void Finish();

  std::string targetText_;  // the label as the screen filled it, shown exactly at the end
  LoopingCue sound_;
};
