#include "game/app/GeneralManager.h"

#include "game/core/utils/SingleInstance.h"

GeneralManager* GeneralManager::Instance = nullptr;

void GeneralManager::Awake() { ClaimSingleInstance(Instance, *this); }

void GeneralManager::OnDestroy() { ReleaseSingleInstance(Instance, *this); }

void GeneralManager::BanneriJono(const BannerData& /*banner*/) {}
