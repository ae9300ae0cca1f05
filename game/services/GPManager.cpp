#include "game/services/GPManager.h"

#include "engine/core/Log.h"
#include "game/core/utils/SingleInstance.h"

GPManager* GPManager::Instance = nullptr;
engine::Event<std::string_view, double> GPManager::OnAchievementReported;

void GPManager::Awake() { ClaimSingleInstance(Instance, *this); }

void GPManager::OnDestroy() { ReleaseSingleInstance(Instance, *this); }

bool GPManager::IsUserAuthenticated() const { return false; }

void GPManager::ReportAchievementProgress(std::string_view achievementId, double progress) {
  OnAchievementReported.Invoke(achievementId, progress);
  if (!IsUserAuthenticated()) engine::Log::Warning("ERROR: user not authenticated");
}

void GPManager::ReportScore(std::string_view /*leaderboardId*/, int64_t /*value*/) {
  // No platform is connected, so there is never a signed-in player to send for.
}
