#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/hud/LoopingCue.h"

namespace engine {
class RectTransform;
}

enum class SlideFrom { Left = 0, Right = 1, Top = 2, Buttom = 3 };

// A results row that slides in: on "Animate" (or when enabled, with actWhenEnabled) it jumps
// off its side of the screen and, once the row it waits for has ended, moves back to where the
// layout put it at 12000 canvas units per real second, then starts its number's count-up.
// It has ended when that count has (at once without a number).
class Strada_ButtonSlideAnimation : public engine::Component {
 public:
  static constexpr float kSlidePerSecond = 12000.0f;
  static constexpr float kSnap = 0.05f;

  SlideFrom slideFrom = SlideFrom::Left;
  bool actWhenEnabled = false;
  bool playSound = true;
  engine::Ref<Strada_ButtonSlideAnimation> playWhenThisEnds;  // none: slides at once
  bool endedAnimation = false;

  void Awake() override;     // takes the resting place
  void OnEnable() override;
  void Update() override;

  void Animate();
  // Its count-up finished (or there is none); a row not animating on enable switches off.
  void MarkEnded();

 private:
  bool WaitingForPrevious() const;
  void Arrive();
  engine::Vec2 StartPosition() const;

  engine::Ref<engine::RectTransform> rect_;
  engine::Vec2 rest_{0.0f};
  bool sliding_ = false;
  LoopingCue sound_;
};
