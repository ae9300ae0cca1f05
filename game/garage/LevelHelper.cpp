/*
 * Fills the card from the general to the particular: CheckIfBought writes dashes and the price,
 * then stops early for a locked stage and again for one not bought, so only an owned stage gets
 * its results. LoadGameLevel repeats the lock test at the press and leaves playing or buying to
 * the run controller.
 */
#include "game/garage/LevelHelper.h"

#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/XpBump.h"
#include "game/core/GameManager.h"
#include "game/core/utils/MyUtils.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"

namespace {
// Every card of this kind passes the same speed, while the carousel asks the score manager for
// each stage's own.
constexpr int kTrafficSpeed = 28;
const engine::Vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

void LevelHelper::Start() { CheckIfBought(); }

void LevelHelper::CheckIfBought() {
  const ScoreManager* scores = ScoreManager::Instance;
  if (!scores) return;
  SetText(highscore, "-");
  SetText(rank, "-");
  const int price = scores->getLevelPrice(level);
  SetText(desc, price >= 1 ? std::to_string(price) : "");
  // The lock is tested before ownership, so a locked stage shows the level it needs in place of
  // its price, even if it is marked as bought.
  if (scores->isStageLocked(level)) {
    SetText(desc, "LVL " + std::to_string(scores->getLvlLock(level)));
    if (levelImage) levelImage->color = kGrey;
    if (icon) {
      icon->texture = lockIcon;
      icon->color = engine::Vec4(1.0f);
    }
    if (multiplier) multiplier->SetActive(false);
    return;
  }
  if (multiplier) multiplier->SetActive(true);
  // Leaving here keeps the price and the dashes written above.
  if (StoreKeys::StageBought.For(level).Get() < 1) return;
  if (levelImage) levelImage->color = engine::Vec4(1.0f);
  if (icon) {
    icon->texture = coinIcon;
    icon->gameObject().SetActive(false);
  }
  SetText(desc, "");
  // A best of 0 means no result yet and keeps the dash.
  if (const int best = StoreKeys::StageBest.For(level).Get(); best > 0) SetText(highscore, std::to_string(best));
  SetText(rank, MyUtils::RankText(StoreKeys::StageRank.For(level).Get()));
}

void LevelHelper::LoadGameLevel() {
  const ScoreManager* scores = ScoreManager::Instance;
  if (!scores) return;
  if (scores->isStageLocked(level)) {
    if (XpBump* bump = engine::FindObjectOfType<XpBump>()) bump->Animate();
    return;
  }
  if (GameManager* gm = GameManager::Instance) gm->LoadGameLevel(level, twoWayTraffic, kTrafficSpeed);
}
