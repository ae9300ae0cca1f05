#pragma once
#include "game/app/RiseAnim.h"

// The rise of a floating score text: to y 300 over 0.7 s, easing out.
class LiftAnim : public RiseAnim {
 public:
  LiftAnim() : RiseAnim(300.0f, 0.7f, engine::Ease::OutSine) {}
};
