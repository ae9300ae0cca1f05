#pragma once
#include "game/garage/FadingIndexLabel.h"

// The car stand's position counter: the car shown out of the catalogue's cars.
class CarIndex : public FadingIndexLabel {
 public:
  CarIndex() { fadePerSecond = 0.5f; }
};
