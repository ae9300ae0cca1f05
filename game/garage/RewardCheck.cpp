/*
 * Turns the reward button on or off, provided both manager and button exist.
 */
#include "game/garage/RewardCheck.h"

#include "engine/core/GameObject.h"
#include "game/app/GeneralManager.h"

void RewardCheck::Check() {
  if (GeneralManager::Instance && rewardButton) rewardButton->SetActive(GeneralManager::Instance->isRewardAvailable());
}
