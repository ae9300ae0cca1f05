/*
 * Gives three services one shared object through which they reach scores, rewards and stored keys.
 * Calls go either to ScoreManager, when it exists, or straight to StoreKeys. Without a
 * ScoreManager, queries return a fallback and its writes are dropped.
 */
#include "game/progression/ManagerLedger.h"

#include <algorithm>
#include <limits>

#include "game/app/GeneralManager.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"
#include "game/services/GPManager.h"
#include "game/services/MainosManager.h"

void ManagerLedger::Install() {
  // A function-local static outlives the call, so the raw pointers handed out below stay valid,
  // and calling Install again hands out the same object.
  static ManagerLedger ledger;
  GPManager::scoreBook = &ledger;
  MainosManager::ledger = &ledger;
  GeneralManager::rewardLedger = &ledger;
}

LevelName ManagerLedger::stageInPlay() const {
  return ScoreManager::Instance ? ScoreManager::Instance->selectedLevel : LevelName::MotorBay;
}

int ManagerLedger::stageCount() const {
  // Zero without a ScoreManager, which makes loops over the stages, such as the one in totalBest,
  // run no times.
  return ScoreManager::Instance ? static_cast<int>(ScoreManager::Instance->levelData.size()) : 0;
}

LevelName ManagerLedger::stageAt(int index) const {
  return ScoreManager::Instance ? ScoreManager::Instance->getLvlRealName(index) : LevelName::MotorBay;
}

bool ManagerLedger::isRaceStage(int index) const {
  // A stage counts as a race when its goal line is at 1 or more.
  return ScoreManager::Instance && ScoreManager::Instance->getGoalLinePos(stageAt(index)) >= 1;
}

int ManagerLedger::storedBest(LevelName stage) const { return StoreKeys::StageBest.For(stage).Get(); }

float ManagerLedger::storedRaceTime(LevelName stage) const { return StoreKeys::StageRace.For(stage).Get(); }

int ManagerLedger::totalBest() const {
  // Summed in a wider type, then capped: two bests of 1,500,000,000 would overflow an int, and the
  // result is 2,147,483,647 instead.
  long long total = 0;
  for (int i = 0; i < stageCount(); ++i) {
    // Race stages are left out of the sum; they have a stored time of their own.
    if (!isRaceStage(i)) total += storedBest(stageAt(i));
  }
  return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

void ManagerLedger::RestoreBest(int index, int score) {
  // The argument type picks the overload: an int restores a score here, a float a race time in
  // RestoreRaceTime.
  if (ScoreManager::Instance) ScoreManager::Instance->overrideHighscore(index, score);
}

void ManagerLedger::RestoreRaceTime(int index, float seconds) {
  if (ScoreManager::Instance) ScoreManager::Instance->overrideHighscore(index, seconds);
}

int ManagerLedger::storedRank(LevelName stage) const { return StoreKeys::StageRank.For(stage).Get(); }

void ManagerLedger::StoreRank(LevelName stage, int rank) { StoreKeys::StageRank.For(stage).Set(rank); }

void ManagerLedger::StoreBestTimeText(const std::string& text) { StoreKeys::StrBestTime.Set(text); }

void ManagerLedger::StoreSignedIn(bool signedIn) { StoreKeys::Registered.Set(signedIn ? 1 : 0); }

void ManagerLedger::RewardCoins(int coins) {
  if (ScoreManager::Instance) ScoreManager::Instance->RewardCoins(coins);
}

int ManagerLedger::storedAdCounter() const { return StoreKeys::MainosCounter.Get(); }

void ManagerLedger::StoreAdCounter(int count) { StoreKeys::MainosCounter.Set(count); }

void ManagerLedger::StoreVideoWatched() { StoreKeys::WatchedVideo.Set(1); }

int ManagerLedger::stampedYear() const { return StoreKeys::Year.Get(); }

int ManagerLedger::stampedDayOfYear() const { return StoreKeys::DayOfYear.Get(); }

void ManagerLedger::Stamp(int year, int dayOfYear) {
  // Year and day are written as a pair, since a day of the year means nothing without its year.
  StoreKeys::Year.Set(year);
  StoreKeys::DayOfYear.Set(dayOfYear);
}

// Forgets only which car or upgrade was offered; the watched mark and the date stamp stay, unlike
// in ResetReward.
void ManagerLedger::ClearOfferChoice() {
  StoreKeys::RewardedCar.Set("");
  StoreKeys::RewardedUpgrade.Set("");
  StoreKeys::RewardSet.Set(0);
}

void ManagerLedger::ResetReward() {
  StoreKeys::WatchedVideo.Set(0);
  // Zero is no real day of the year, so a cleared stamp matches no actual date.
  StoreKeys::Year.Set(0);
  StoreKeys::DayOfYear.Set(0);
  ClearOfferChoice();
}
