#pragma once

// The stored day of the last daily reward and the offer's keys, which live in the layers above
// the application manager: progression implements it and the session installs it
// (GeneralManager::rewardLedger).
class RewardLedger {
 public:
  virtual ~RewardLedger() = default;
  virtual int stampedYear() const = 0;       // 0: never granted
  virtual int stampedDayOfYear() const = 0;  // 1..366; 0: never granted
  virtual void Stamp(int year, int dayOfYear) = 0;
  // The offer's kind is drawn again: at every application start.
  virtual void ClearOfferChoice() = 0;
  // Debug: the reward as if never granted, no video pending.
  virtual void ResetReward() = 0;
};
