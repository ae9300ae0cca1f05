#pragma once

// The stage selector as the progression singleton sees it: told when a purchase went through
// or the diamonds were wiped, so the card shows the store's state. The menu implements it.
class StageSelectorView {
 public:
  virtual ~StageSelectorView() = default;
  virtual void CheckIfRecentlyBought() = 0;  // pulses when the shown stage became owned, then refreshes
  virtual void UpdateData() = 0;
};
