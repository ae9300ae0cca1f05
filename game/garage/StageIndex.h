#pragma once
#include "game/garage/FadingIndexLabel.h"

// The stage selector's position counter: the stage shown out of the twelve.
class StageIndex : public FadingIndexLabel {
 public:
  StageIndex() { fadePerSecond = 0.45f; }
};
