#pragma once
#include "game/app/UiBump.h"

// The bump of a menu item.
class MenuBump : public UiBump {
 public:
  MenuBump() : UiBump(false) {}
};
