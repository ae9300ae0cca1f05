#pragma once
#include <string>

#include "game/assets/LevelName.h"

// What the game-services manager reads and raises of the player's progress, which lives in
// the layers above it: progression implements it and the session installs it
// (GPManager::scoreBook).
class ScoreBook {
 public:
  virtual ~ScoreBook() = default;
  virtual LevelName stageInPlay() const = 0;      // the stage chosen last
  virtual int stageCount() const = 0;             // entries of the stage catalogue
  virtual LevelName stageAt(int index) const = 0;
  virtual bool isRaceStage(int index) const = 0;  // a goal line: the record is a time
  virtual int storedBest(LevelName stage) const = 0;
  virtual float storedRaceTime(LevelName stage) const = 0;  // 0: none
  virtual int totalBest() const = 0;  // the score stages' bests added up, for the overall board
  // Leaderboard values restoring lost progress; they overwrite, the caller decides when.
  virtual void RestoreBest(int index, int score) = 0;
  virtual void RestoreRaceTime(int index, float seconds) = 0;
  virtual int storedRank(LevelName stage) const = 0;  // 0: none
  virtual void StoreRank(LevelName stage, int rank) = 0;
  virtual void StoreBestTimeText(const std::string& text) = 0;
  virtual void StoreSignedIn(bool signedIn) = 0;
  virtual void RewardCoins(int coins) = 0;
};
