/*
 * Shows the notice on the first start and hides it on later ones, telling them apart by whether
 * the stored key exists, not by its value.
 */
#include "game/progression/WhatsNew.h"

#include "engine/core/GameObject.h"
#include "game/progression/StoreKeys.h"

void WhatsNew::Start() {
  if (StoreKeys::WhatsNewV113.Has()) {
    if (whatsNew) whatsNew->SetActive(false);
    return;
  }
  StoreKeys::WhatsNewV113.Set(1);
  PreselectNewestUnplayedStage();
  if (whatsNew) whatsNew->SetActive(true);
}

void WhatsNew::PreselectNewestUnplayedStage() {
  // The stages of this version, newest first.
  for (LevelName stage : {LevelName::MistyHills, LevelName::DevilsPlains, LevelName::NowhereBridge,
                          LevelName::DuskAndDawn, LevelName::ChopperChase}) {
    // With MistyHills played and DevilsPlains not, DevilsPlains is stored; once all five have been
    // played, the earlier selection stays.
    if (StoreKeys::StagePlayCount.For(stage).Get() <= 0) {
      StoreKeys::LastLevelSelected.Set(static_cast<int>(stage));
      return;
    }
  }
}

void WhatsNew::ButtonClick() {
  if (whatsNew) whatsNew->SetActive(false);
}
