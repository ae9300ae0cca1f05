#include "game/services/GPManager.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"

GPManager* GPManager::Instance = nullptr;

void GPManager::Awake() {
  if (Instance && Instance != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
  engine::MarkSurviveLoad(gameObject());
}

void GPManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool GPManager::IsUserAuthenticated() const { return false; }

void GPManager::ReportAchievementProgress(std::string_view /*achievementId*/, double /*progress*/) {
  if (!IsUserAuthenticated()) engine::Log::Warning("ERROR: user not authenticated");
}
