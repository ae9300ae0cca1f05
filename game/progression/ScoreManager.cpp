#include "game/progression/ScoreManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Objects.h"
#include "game/app/MoneyBump.h"
#include "game/core/utils/MyDebug.h"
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
    stage.stars = std::max(stage.stars, StoreKeys::StageStars.For(stage.levelName).Get());
  }
}

void ScoreManager::OwnFreeStages() const {
  for (const LevelData& stage : levelData) {
    if (stage.price <= 0) StoreKeys::StageBought.For(stage.levelName).Set(1);
  }
}

const ScoreManager::LevelData* ScoreManager::Find(LevelName levelName) const {
  const auto it = std::find_if(levelData.begin(), levelData.end(),
                               [levelName](const LevelData& stage) { return stage.levelName == levelName; });
  return it == levelData.end() ? nullptr : &*it;
}

ScoreManager::LevelData* ScoreManager::Find(LevelName levelName) {
  return const_cast<LevelData*>(static_cast<const ScoreManager&>(*this).Find(levelName));
}

const ScoreManager::LevelData* ScoreManager::At(int index) const {
  return index >= 0 && index < static_cast<int>(levelData.size()) ? &levelData[static_cast<size_t>(index)] : nullptr;
}

void ScoreManager::SelectLevel(LevelName levelName) {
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
  if (Owned(levelName) || lock <= 0) return false;
  return getCurrentLevel() < lock;
}

void ScoreManager::BuyLevel(LevelName levelName) {
  if (Owned(levelName)) return;
  const int price = getLevelPrice(levelName);
  if (StoreKeys::Currency.Get() < price) {
    if (MoneyBump* bump = engine::FindObjectOfType<MoneyBump>()) bump->Animate();
    return;
  }
  StoreKeys::Currency.Add(-price);
  StoreKeys::StageBought.For(levelName).Set(1);
  FirstFiveLevelsBought();
  if (auto* selector = engine::FindObjectOfType<StageSelectorView>()) selector->CheckIfRecentlyBought();
}

bool ScoreManager::FirstFiveLevelsBought() const {
  const bool allOwned = Owned(LevelName::SunnyCoast) && Owned(LevelName::TsukiHighway) &&
                        Owned(LevelName::AsaDistrict) && Owned(LevelName::SuzumeForest);
  if (allOwned && GPManager::Instance) {
    GPManager::Instance->ReportAchievementProgress(GPIds::achievement_so_many_roads, 100.0);
  }
  return allOwned;
}

void ScoreManager::AddStar(LevelName levelName) {
  LevelData* stage = Find(levelName);
  if (!stage || stage->stars >= maxStars) return;
  ++stage->stars;
  Save();
}

void ScoreManager::Save() const {
  for (const LevelData& stage : levelData) {
    const StoreKey<int> stored = StoreKeys::StageStars.For(stage.levelName);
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
  for (LevelData& stage : levelData) stage.stars = maxStars;
}

void ScoreManager::ForgetProgress() {
  for (LevelData& stage : levelData) stage.stars = 0;
  UpdateCurrentLevel();
}

float ScoreManager::neededXp(int level) {
  const float p = std::pow(static_cast<float>(level), 1.76578f);
  const float q = p * 3000.0f / 10.0f;
  const float r = std::nearbyint(q);  // the default rounding mode sends halves to even
  return r * 10.0f;
}

int ScoreManager::LevelForPoints(float points) {
  int level = 0;
  while (level < kMaxLevel && points >= neededXp(level + 1)) ++level;
  return level;
}

int ScoreManager::getCurrentLevel() const {
  const float points = static_cast<float>(StoreKeys::Xp.Get());
  return points < neededXp(0) ? 0 : LevelForPoints(points);
}

void ScoreManager::UpdateCurrentLevel() {
  const float points = static_cast<float>(StoreKeys::Xp.Get());
  if (points >= neededXp(0)) currentLevel = LevelForPoints(points);
}

void ScoreManager::AddXp(int points) {
  StoreKeys::Xp.Add(points);
  if (XpUi* ui = engine::FindObjectOfType<XpUi>()) ui->UpdateData();
}

void ScoreManager::GameStart() {
  UpdateCurrentLevel();
  milestones.GameStart(engine::FindObjectOfType<MilestoneRun>());
}

void ScoreManager::GameUpdate() { milestones.GameUpdate(); }

void ScoreManager::GameOver() { StoreKeys::TotalPlayCount.Add(1); }

int ScoreManager::storedXp() const { return StoreKeys::Xp.Get(); }

int ScoreManager::storedCurrency() const { return StoreKeys::Currency.Get(); }

void ScoreManager::CheatXp(int points) {
  StoreKeys::Xp.Set(points);
  if (XpDebug* label = engine::FindObjectOfType<XpDebug>()) label->ManualUpdate();
  if (XpUi* bar = engine::FindObjectOfType<XpUi>()) bar->UpdateData();
}

void ScoreManager::CheatCurrency(int coins) { StoreKeys::Currency.Set(coins); }
