/*
 * Keeps the player's progression in two places: the persistent StoreKeys values, and the
 * catalogue, diamonds and cached level held by the singleton. A run begins with SelectLevel and
 * GameStart, which record the level and everything already unlocked before points are added.
 * Afterwards Enkat turns the run's tally into records and per-stage sums, and UpdateGameOverData
 * compares the stored points with the GameStart snapshots to announce what is new. The points must
 * therefore reach the store before UpdateGameOverData runs. Level locks are judged from the stored
 * points through getCurrentLevel, so they do not depend on when currentLevel was last refreshed.
 */
#include "game/progression/ScoreManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Objects.h"
#include "game/app/BannerData.h"
#include "game/app/GeneralManager.h"
#include "game/app/MoneyBump.h"
#include "game/assets/Strada_PlayerCars.h"
#include "game/core/utils/MyDebug.h"
#include "game/core/utils/MyUtils.h"
#include "game/core/utils/SingleInstance.h"
#include "game/progression/MilestoneRun.h"
#include "game/progression/StageSelectorView.h"
#include "game/progression/StoreKeys.h"
#include "game/progression/XpDebug.h"
#include "game/progression/XpUi.h"
#include "game/services/GPIds.h"
#include "game/services/GPManager.h"

ScoreManager* ScoreManager::Instance = nullptr;

namespace {

bool Owned(LevelName stage) { return StoreKeys::StageBought.For(stage).Get() > 0; }

void ReportAchievement(std::string_view id) {
  if (GPManager::Instance) GPManager::Instance->ReportAchievementProgress(id, 100.0);
}

void Announce(const std::string& title, const std::string& secondLine) {
  if (GeneralManager* general = GeneralManager::Instance) {
    general->BanneriJono(BannerData(title, secondLine, general->coinIcon, false));
  }
}

// A null catalogue counts as zero cars, so the loops bounded by this count never reach CarAt,
// which dereferences the catalogue without a check.
int CarCount() {
  const Strada_PlayerCars* catalogue = Strada_PlayerCars::Instance();
  return catalogue ? static_cast<int>(catalogue->cars.size()) : 0;
}

const Strada_PlayerCars::Cars& CarAt(int index) { return Strada_PlayerCars::Instance()->cars[static_cast<size_t>(index)]; }

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// The stored forms of the run's figures, in 32-bit floats.
float WholeDown(float v) { return std::floor(v); }
// Halves go to the even neighbour in the default rounding mode: 0.125 scales to 12.5, rounds to 12
// and comes back as 0.12.
float HundredthsHalfEven(float v) { return std::nearbyint(v * 100.0f) / 100.0f; }
// Cuts instead of rounding: 3.79 scales to 37.9, drops to 37 and comes back as 3.7.
float TenthsDown(float v) { return std::floor(v * 10.0f) / 10.0f; }
float HundredthsDown(float v) { return std::floor(v * 100.0f) / 100.0f; }

// Raises a best strictly beaten and notes its key.
template <class T, class Key>
void RaiseBest(const Key& key, T value, std::vector<std::string>& raised) {
  // Written as a negated comparison so that a NaN is turned away as well as an equal or lower
  // value.
  if (!(value > key.Get())) return;
  key.Set(value);
  raised.emplace_back(key.name());
}

}  // namespace

void ScoreManager::Awake() {
  if (!ClaimSingleInstance(Instance, *this)) return;
  UpdateCurrentLevel();
}

void ScoreManager::Start() {
  if (Instance != this) return;  // a duplicate on its way out
  LoadStars();
  OwnFreeStages();
}

void ScoreManager::OnDestroy() { ReleaseSingleInstance(Instance, *this); }

void ScoreManager::LoadStars() {
  for (LevelData& stage : levelData) {
    // Taking the larger of the two means loading can raise a count held in memory but not lower
    // it.
    stage.stars = std::max(stage.stars, StoreKeys::StageStars.For(stage.levelName).Get());
  }
}

void ScoreManager::OwnFreeStages() const {
  for (const LevelData& stage : levelData) {
    // Written on each start, so a stage whose price later becomes 0 in the catalogue is owned from
    // the next start on.
    if (stage.price <= 0) StoreKeys::StageBought.For(stage.levelName).Set(1);
  }
}

const ScoreManager::LevelData* ScoreManager::Find(LevelName levelName) const {
  const auto it = std::find_if(levelData.begin(), levelData.end(),
                               [levelName](const LevelData& stage) { return stage.levelName == levelName; });
  return it == levelData.end() ? nullptr : &*it;
}

ScoreManager::LevelData* ScoreManager::Find(LevelName levelName) {
  // Reuses the const search; casting the const away is allowed because this overload runs on a
  // non-const manager, whose levelData is itself modifiable.
  return const_cast<LevelData*>(static_cast<const ScoreManager&>(*this).Find(levelName));
}

const ScoreManager::LevelData* ScoreManager::At(int index) const {
  return index >= 0 && index < static_cast<int>(levelData.size()) ? &levelData[static_cast<size_t>(index)] : nullptr;
}

void ScoreManager::SelectLevel(LevelName levelName) {
  // The selection changes even for a stage missing from the catalogue; only the multiplier then
  // keeps its earlier value.
  selectedLevel = levelName;
  // Only the lower bound is applied here. A catalogue value of 0.5 is held as 1, while 10 is held
  // as 10 and cut to 2 by getMultiplier.
  if (const LevelData* stage = Find(levelName)) currentMultiplier = std::max(1.0f, stage->scoreMultiplier);
}

float ScoreManager::getMultiplier() const { return std::clamp(currentMultiplier, 1.0f, 2.0f); }

int ScoreManager::getLevelPrice(LevelName levelName) const {
  const LevelData* stage = Find(levelName);
  return stage ? stage->price : 0;
}

int ScoreManager::getLvlLock(LevelName levelName) const {
  const LevelData* stage = Find(levelName);
  return stage ? stage->lvlLock : 0;
}

int ScoreManager::getGoalLinePos(LevelName levelName) const {
  const LevelData* stage = Find(levelName);
  return stage ? stage->goalLinePos : -1;
}

int ScoreManager::getLevelStars(LevelName levelName) const {
  const LevelData* stage = Find(levelName);
  return stage ? stage->stars : 0;
}

std::string ScoreManager::getLvlName(int index) const {
  const LevelData* stage = At(index);
  return stage ? std::string(LevelNameText(stage->levelName)) : "N/A";
}

LevelName ScoreManager::getLvlRealName(int index) const {
  const LevelData* stage = At(index);
  return stage ? stage->levelName : LevelName::MotorBay;
}

float ScoreManager::getLvlMultiplier(int index) const {
  const LevelData* stage = At(index);
  return stage ? stage->scoreMultiplier : 1.0f;
}

const std::string& ScoreManager::getLvlIcon(int index) const {
  // Static, because the function returns a reference and a local string would be gone by the time
  // the caller reads it.
  static const std::string none;
  const LevelData* stage = At(index);
  return stage ? stage->icon : none;
}

bool ScoreManager::isTwoWay(int index) const {
  const LevelData* stage = At(index);
  return stage && stage->twoWayTraffic;
}

int ScoreManager::getLevelTrafficSpeed(int index) const {
  const LevelData* stage = At(index);
  return stage ? stage->trafficSpeed : 28;
}

bool ScoreManager::isStageLocked(LevelName levelName) const {
  const int lock = getLvlLock(levelName);
  // Ownership outranks the lock, so a stage that was bought or restored stays open even if the
  // points are later set below its level.
  if (Owned(levelName) || lock <= 0) return false;
  // The lock level itself is enough: with a lock of 7, level 6 is locked and level 7 is not.
  return getCurrentLevel() < lock;
}

// Checks ownership and coins only; whether the level lock is met is a separate question, answered
// by isStageLocked.
void ScoreManager::BuyLevel(LevelName levelName) {
  if (Owned(levelName)) return;
  const int price = getLevelPrice(levelName);
  // An exact balance is enough: 500 coins buy a stage priced 500 and leave 0.
  if (StoreKeys::Currency.Get() < price) {
    if (MoneyBump* bump = engine::FindObjectOfType<MoneyBump>()) bump->Animate();
    return;
  }
  StoreKeys::Currency.Add(-price);
  StoreKeys::StageBought.For(levelName).Set(1);
  // Has to follow the write above, since the check reads ownership back from the store and would
  // otherwise miss the stage just bought.
  FirstFiveLevelsBought();
  if (auto* selector = engine::FindObjectOfType<StageSelectorView>()) selector->CheckIfRecentlyBought();
}

bool ScoreManager::FirstFiveLevelsBought() const {
  const bool allOwned = Owned(LevelName::SunnyCoast) && Owned(LevelName::TsukiHighway) &&
                        Owned(LevelName::AsaDistrict) && Owned(LevelName::SuzumeForest);
  // Reported again on each call once all four are owned, as nothing here remembers an earlier
  // report.
  if (allOwned && GPManager::Instance) {
    GPManager::Instance->ReportAchievementProgress(GPIds::achievement_so_many_roads, 100.0);
  }
  return allOwned;
}

void ScoreManager::AddStar(LevelName levelName) {
  LevelData* stage = Find(levelName);
  // Leaving early for an unknown stage or a full count also skips the pass over the store in Save.
  if (!stage || stage->stars >= maxStars) return;
  ++stage->stars;
  Save();
}

void ScoreManager::Save() const {
  for (const LevelData& stage : levelData) {
    const StoreKey<int> stored = StoreKeys::StageStars.For(stage.levelName);
    // With 4 stored and 3 in memory the 4 stays, so lowering a count takes a direct write, as in
    // ResetStars.
    if (stored.Get() < stage.stars) stored.Set(stage.stars);
  }
}

int ScoreManager::getTotalStarCount() const { return maxStars * static_cast<int>(levelData.size()); }

int ScoreManager::getCollectedStarCount() const {
  int total = 0;
  for (const LevelData& stage : levelData) total += stage.stars;
  return total;
}

void ScoreManager::ResetStars() {
  for (LevelData& stage : levelData) {
    stage.stars = 0;
    StoreKeys::StageStars.For(stage.levelName).Set(0);
  }
  if (auto* selector = engine::FindObjectOfType<StageSelectorView>(true)) selector->UpdateData();
}

void ScoreManager::AllStars() {
  MyDebug::Log("Max diamonds");
  // The store is untouched here, but a later Save writes these counts out, since they exceed any
  // lower stored ones.
  for (LevelData& stage : levelData) stage.stars = maxStars;
}

void ScoreManager::ForgetProgress() {
  for (LevelData& stage : levelData) stage.stars = 0;
  // Reads the points again so that the cached level follows the wiped store.
  UpdateCurrentLevel();
}

// Computes 3000 * level^1.76578 rounded to the nearest ten points: level 1 needs 3000, and level 2
// comes to about 1020.2 tens, giving 10200. Level 0 needs 0. The order of operations and the float
// type are part of the curve, because another precision could move a threshold by ten points.
float ScoreManager::neededXp(int level) {
  const float p = std::pow(static_cast<float>(level), 1.76578f);
  const float q = p * 3000.0f / 10.0f;
  const float r = std::nearbyint(q);  // the default rounding mode sends halves to even
  return r * 10.0f;
}

// Climbs from 0 until the next threshold is out of reach, which works because the thresholds rise
// with the level. 3000 to 10199 points give level 1, 10200 gives level 2, and the climb stops at
// kMaxLevel however many points there are.
int ScoreManager::LevelForPoints(float points) {
  int level = 0;
  while (level < kMaxLevel && points >= neededXp(level + 1)) ++level;
  return level;
}

int ScoreManager::getCurrentLevel() const {
  // The highest threshold, near 9.84 million, lies below 2^24, so whole points convert to float
  // exactly over the entire curve.
  const float points = static_cast<float>(StoreKeys::Xp.Get());
  return points < neededXp(0) ? 0 : LevelForPoints(points);
}

void ScoreManager::UpdateCurrentLevel() {
  const float points = static_cast<float>(StoreKeys::Xp.Get());
  if (points >= neededXp(0)) currentLevel = LevelForPoints(points);
}

void ScoreManager::AddXp(int points) {
  // Only the stored points change; currentLevel keeps its old value until the next
  // UpdateCurrentLevel.
  StoreKeys::Xp.Add(points);
  if (XpUi* ui = engine::FindObjectOfType<XpUi>()) ui->UpdateData();
}

void ScoreManager::GameStart() {
  UpdateCurrentLevel();
  // Taken after the refresh, so levels gained outside a run are not announced and rewarded as
  // gains of this one.
  previousLevel = currentLevel;
  StoreUnlockedStages();
  StoreUnlockedCars();
  milestones.GameStart(engine::FindObjectOfType<MilestoneRun>());
}

void ScoreManager::GameUpdate() { milestones.GameUpdate(); }

void ScoreManager::GameOver() { StoreKeys::TotalPlayCount.Add(1); }

// ---- game over: announcements, records and averages ----

bool ScoreManager::LevelUnlocked(int index, int level) const {
  return levelData[static_cast<size_t>(index)].lvlLock <= level;
}

bool ScoreManager::StarUnlocked(int car, LevelName stage, int stars) {
  const Strada_PlayerCars::Cars& entry = CarAt(car);
  // The starLock > 0 test keeps a car without a diamond lock from counting as unlocked at zero
  // diamonds. The count passed in must belong to the given stage.
  return entry.starLevel == stage && entry.starLock > 0 && stars >= entry.starLock;
}

bool ScoreManager::LevelUnlockedCar(int car, int level) { return CarAt(car).levelLock <= level; }

void ScoreManager::StoreUnlockedStages() {
  stageUnlocksDone = false;
  unlockedStages.clear();
  const int level = getCurrentLevel();
  for (int i = 0; i < static_cast<int>(levelData.size()); ++i) {
    if (LevelUnlocked(i, level)) unlockedStages.push_back(i);
  }
}

void ScoreManager::StoreUnlockedCars() {
  carUnlocksDone = false;
  unlockedCars.clear();
  const int level = getCurrentLevel();
  // Only the selected stage's diamonds are looked at, so selectedLevel must stay the same from
  // here to the game-over check, or cars of another stage would appear newly unlocked.
  const int stars = getLevelStars(selectedLevel);
  for (int i = 0; i < CarCount(); ++i) {
    if (StarUnlocked(i, selectedLevel, stars) || LevelUnlockedCar(i, level)) unlockedCars.push_back(i);
  }
}

void ScoreManager::UpdateGameOverData() {
  UpdateCurrentLevel();
  if (currentLevel > previousLevel) {
    // Moving the mark up makes a second call for the same run pay and announce nothing.
    previousLevel = currentLevel;
    ReportAchievement(GPIds::achievement_entry_level);
    // The higher mark is tested first because level 50 also satisfies the test for 20; a gain at
    // 50 or above reports only the level 50 achievement.
    if (currentLevel >= 50) {
      ReportAchievement(GPIds::achievement_level_50);
    } else if (currentLevel >= 20) {
      ReportAchievement(GPIds::achievement_level_20);
    }
    Announce("LEVEL UP!!!", std::to_string(currentLevel));
    // Based on the level reached, not on the number of levels gained: going from 4 to 6 pays 600
    // coins once.
    RewardCoins(currentLevel * 100);
    if (XpUi* bar = engine::FindObjectOfType<XpUi>()) bar->DidLevelUp();
  }
  CheckIfNewStagesOpened();
  CheckIfNewCarsUnlocked();
}

void ScoreManager::CheckIfNewStagesOpened() {
  if (stageUnlocksDone) return;
  // Stays set until StoreUnlockedStages clears it at the next run start, so repeated calls keep
  // the same recentStages and show no further banners.
  stageUnlocksDone = true;
  recentStages.clear();
  const int level = getCurrentLevel();
  for (int i = 0; i < static_cast<int>(levelData.size()); ++i) {
    // Both tests are needed: the first picks stages whose lock is met now, the second drops those
    // already met at run start. Going from level 6 to 8 leaves the locks of 7 and 8.
    if (!LevelUnlocked(i, level) || Contains(unlockedStages, i)) continue;
    recentStages.push_back(i);
    Announce("STAGE\nUNLOCKED!", MyUtils::SplitCamelCase(LevelNameText(levelData[static_cast<size_t>(i)].levelName)));
  }
}

void ScoreManager::CheckIfNewCarsUnlocked() {
  if (carUnlocksDone) return;
  carUnlocksDone = true;
  recentCars.clear();
  const int level = getCurrentLevel();
  const int stars = getLevelStars(selectedLevel);
  const auto announce = [this](int car) {
    recentCars.push_back(car);
    Announce("CAR\nUNLOCKED!", CarAt(car).vehicleName);
  };
  // Two passes put all cars opened by level ahead of those opened by diamonds. The snapshot is not
  // extended in between, so a car that qualifies both ways is also listed twice in recentCars.
  for (int i = 0; i < CarCount(); ++i) {
    if (LevelUnlockedCar(i, level) && !Contains(unlockedCars, i)) announce(i);
  }
  for (int i = 0; i < CarCount(); ++i) {
    if (StarUnlocked(i, selectedLevel, stars) && !Contains(unlockedCars, i)) announce(i);
  }
}

// The menu's money counter would bump here; no menu shows the bank yet.
void ScoreManager::RewardCoins(int coins) {
  StoreKeys::Currency.Add(coins);
  if (MoneyBump* bump = engine::FindObjectOfType<MoneyBump>()) bump->Animate();
}

std::vector<std::string> ScoreManager::Enkat(const RunTally& run) {
  const std::vector<int>& times = milestones.times;
  // The empty test must come first, since back() on an empty vector is undefined.
  if (!times.empty() && run.runSeconds >= static_cast<float>(times.back())) {
    ReportAchievement(GPIds::achievement_highway_hypnosis);
  }
  // Figures are brought to their stored form before the comparison. A boost total of 3.79 against
  // a stored 3.7 becomes 3.7 and is no record, whereas the raw value would beat the same best
  // again and again.
  const float score = WholeDown(run.score);
  const float distance = HundredthsHalfEven(run.distance);
  const float time = HundredthsHalfEven(run.runSeconds);
  const float boostTotal = TenthsDown(run.boostSeconds);
  const float longestBoost = HundredthsDown(run.longestBoost);
  std::vector<std::string> raised;
  RaiseBest(StoreKeys::BestScore, score, raised);
  RaiseBest(StoreKeys::BestDistance, distance, raised);
  RaiseBest(StoreKeys::BestNearMissCount, run.nearMisses, raised);
  RaiseBest(StoreKeys::BestBoostSecondTotal, boostTotal, raised);
  RaiseBest(StoreKeys::BestTime, time, raised);
  RaiseBest(StoreKeys::BestWreckCount, run.wrecks, raised);
  RaiseBest(StoreKeys::BestBoost, longestBoost, raised);
  RaiseBest(StoreKeys::BestNearMissedCopsCount, run.policeNearMisses, raised);
  StoreKeys::TotalNearMissedCopsCount.Add(run.policeNearMisses);
  StoreKeys::TotalWreckedCopsCount.Add(run.wreckedCops);
  // Adds the run to the sums whether or not a record fell, so Enkat must be called once per run; a
  // second call would count it twice.
  CalculateAverageVals(run.stage, static_cast<int>(score), distance, run.nearMisses, boostTotal, time, run.wrecks);
  return raised;
}

void ScoreManager::CalculateAverageVals(LevelName stage, int score, float dist, int nearMisses, float boostTotal,
                                        float time, int wrecks) {
  // The count and the sums have to move together, because StageStats divides these sums by this
  // count.
  StoreKeys::StagePlayCount.For(stage).Add(1);
  StoreKeys::StageTotalScore.For(stage).Add(score);
  const auto addFloat = [](const StoreKey<float>& key, float value) { key.Set(key.Get() + value); };
  addFloat(StoreKeys::StageTotalTime.For(stage), time);
  addFloat(StoreKeys::StageTotalDist.For(stage), dist);
  StoreKeys::StageTotalNearMisses.For(stage).Add(nearMisses);
  addFloat(StoreKeys::StageTotalBoost.For(stage), boostTotal);
  StoreKeys::StageTotalWrecks.For(stage).Add(wrecks);
}

void ScoreManager::RaiseXpTo(float points) {
  const int needed = static_cast<int>(points);
  // Restoring can only add points: a player already at or above the target keeps the higher total.
  if (StoreKeys::Xp.Get() >= needed) return;
  StoreKeys::Xp.Set(needed);
  UpdateCurrentLevel();
}

// The type of the second argument picks the overload: 90.0f is a goal time, 90 a score. A double
// would be ambiguous and not compile.
void ScoreManager::overrideHighscore(int index, float time) {
  const LevelData* stage = At(index);
  if (!(time > 0.0f) || !stage || stage->goalLinePos < 1) return;
  StoreKeys::StageRace.For(stage->levelName).Set(time);
  // Lifts the points to the stage's own lock level, so the restored stage does not sit above the
  // player's level.
  RaiseXpTo(neededXp(stage->lvlLock));
  StoreKeys::StageBought.For(stage->levelName).Set(1);
}

// Outside indices 2 to 4 the points stay as they are; the ownership written at the end is enough
// for isStageLocked to return false.
void ScoreManager::overrideHighscore(int index, int score) {
  const LevelData* stage = At(index);
  if (score < 1 || !stage) return;
  StoreKeys::StageBest.For(stage->levelName).Set(score);
  // The second to fourth stages also restore the points of levels 7, 10 and 13.
  if (index >= 2 && index <= 4) RaiseXpTo(neededXp(3 * index + 1));
  StoreKeys::StageBought.For(stage->levelName).Set(1);
}

int ScoreManager::storedXp() const { return StoreKeys::Xp.Get(); }

int ScoreManager::storedCurrency() const { return StoreKeys::Currency.Get(); }

void ScoreManager::CheatXp(int points) {
  // Overwrites the total, so the level can fall as well as rise. getCurrentLevel follows at once,
  // the cached currentLevel only at its next refresh.
  StoreKeys::Xp.Set(points);
  if (XpDebug* label = engine::FindObjectOfType<XpDebug>()) label->ManualUpdate();
  if (XpUi* bar = engine::FindObjectOfType<XpUi>()) bar->UpdateData();
}

void ScoreManager::CheatCurrency(int coins) { StoreKeys::Currency.Set(coins); }
