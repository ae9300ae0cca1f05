#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The empty scene passed through between two heavy ones: at creation the clock runs at normal
// speed again, and 0.05 s later the scene named in "NextLevel" loads ("title" when that
// holds at most one character).
class BlankLoader : public engine::Component {
 public:
  float delay = 0.05f;

  void Awake() override;

 private:
  engine::Routine LoadNext();
};
