/*
 * Requests a rewarded advert at start, if a reward is due and both managers exist.
 */
#include "game/garage/RewardLoader.h"

#include "game/app/GeneralManager.h"
#include "game/services/MainosManager.h"

void RewardLoader::Start() {
  if (GeneralManager::Instance && GeneralManager::Instance->isRewardAvailable() && MainosManager::Instance) {
    MainosManager::Instance->RequestRewardedAd();
  }
}
