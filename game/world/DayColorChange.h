#pragma once
#include "engine/core/Component.h"

// The play scene's day colour cycle. Stand-in until the colour presets arrive: it only
// counts the steps the road asks for.
class DayColorChange : public engine::Component {
 public:
  int currentDayColor = 0;

  // Move on to the next preset.
  void NextDayColor() { ++currentDayColor; }
};
