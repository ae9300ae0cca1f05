#pragma once
#include "game/app/UiBump.h"

// The XP bar's bump, when a stage is started or a locked one is tried.
class XpBump : public UiBump {
 public:
  XpBump() : UiBump(true) {}
};
