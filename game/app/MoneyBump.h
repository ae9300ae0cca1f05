#pragma once
#include "game/app/UiBump.h"

// The coin balance's bump, after every change of the balance and when a purchase lacks coins.
class MoneyBump : public UiBump {
 public:
  MoneyBump() : UiBump(true) {}
};
