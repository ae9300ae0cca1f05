#pragma once
#include "game/app/RewardLedger.h"
#include "game/services/AdvertLedger.h"
#include "game/services/ScoreBook.h"

// The stored values and progress the application-wide managers below progression read and
// raise: they cannot spell store keys or reach the stage catalogue, so they ask through the
// interfaces they own, which this implements on the store and ScoreManager.
class ManagerLedger : public ScoreBook, public AdvertLedger, public RewardLedger {
 public:
  // Points the application manager, the game-services and the advertising managers at the one
  // ledger. Idempotent.
  static void Install();

  LevelName stageInPlay() const override;
  int stageCount() const override;
  LevelName stageAt(int index) const override;
  bool isRaceStage(int index) const override;
  int storedBest(LevelName stage) const override;
  float storedRaceTime(LevelName stage) const override;
  int totalBest() const override;
  void RestoreBest(int index, int score) override;
  void RestoreRaceTime(int index, float seconds) override;
  int storedRank(LevelName stage) const override;
  void StoreRank(LevelName stage, int rank) override;
  void StoreBestTimeText(const std::string& text) override;
  void StoreSignedIn(bool signedIn) override;
  void RewardCoins(int coins) override;

  int storedAdCounter() const override;
  void StoreAdCounter(int count) override;
  void StoreVideoWatched() override;

  int stampedYear() const override;
  int stampedDayOfYear() const override;
  void Stamp(int year, int dayOfYear) override;
  void ClearOfferChoice() override;
  void ResetReward() override;
};
