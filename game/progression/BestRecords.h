#pragma once
#include "game/progression/RecordTicker.h"

// The menu ticker of personal bests and totals, in a new shuffled order each time it is enabled.
class BestRecords : public RecordTicker {
 public:
  BestRecords() { r = 2.6f; }

  void OnEnable() override;

  // The texts in their fixed order, before the shuffle.
  static std::vector<std::string> Texts();
};
