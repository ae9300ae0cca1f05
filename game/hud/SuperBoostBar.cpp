#include "game/hud/SuperBoostBar.h"

void SuperBoostBar::Boost(bool status) {
  boostLook = status;
  fillAmount = status ? 1.0f : 0.0f;
}

void SuperBoostBar::UpdateBar(float fraction, bool /*immediate*/) { fillAmount = fraction; }
