#pragma once

// The stored values of the advertising manager, whose keys live in the layers above it:
// progression implements it and the session installs it (MainosManager::ledger).
class AdvertLedger {
 public:
  virtual ~AdvertLedger() = default;
  virtual int storedAdCounter() const = 0;   // restarts since the last full-screen advert
  virtual void StoreAdCounter(int count) = 0;
  virtual void StoreVideoWatched() = 0;      // the daily reward's video earned its reward
};
