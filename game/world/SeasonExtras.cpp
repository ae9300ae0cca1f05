/*
 * Sets both decoration lists on or off once, at start, from the stored day; empty references are
 * skipped, and changing the day afterwards has no effect.
 */
#include "game/world/SeasonExtras.h"

#include "engine/core/GameObject.h"
#include "game/app/GeneralManager.h"

namespace {

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool show) {
  for (const engine::Ref<engine::GameObject>& object : objects) {
    if (object) object->SetActive(show);
  }
}

}  // namespace

void SeasonExtras::Start() {
  ShowAll(halloween, GeneralManager::isHalloween(today));
  ShowAll(xmas, GeneralManager::isXmas(today));
}
