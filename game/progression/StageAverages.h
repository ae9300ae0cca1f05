#pragma once
#include "game/progression/RecordTicker.h"

// The menu ticker of per-stage averages, for the stages finished at least once. With none it
// removes itself and the label stays hidden; with one it shows it and removes itself.
class StageAverages : public RecordTicker {
 public:
  StageAverages() { r = 2.9f; }

  void OnEnable() override;

  // One text per finished stage, in stage order.
  static std::vector<std::string> Texts();
};
