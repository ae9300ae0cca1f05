#pragma once
#include "game/app/RiseAnim.h"

// The star marker's exit: up to local y 10 over 1 s, easing in, then its object hides.
class StarAnim : public RiseAnim {
 public:
  StarAnim() : RiseAnim(10.0f, 1.0f, engine::Ease::InSine) {}

 protected:
  void Done() override;
};
