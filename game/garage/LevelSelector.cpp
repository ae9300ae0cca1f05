/*
 * Keeps the card in step with selectionID, the position in the stage catalogue. BrowseLevel moves
 * it, UpdateData derives level from it, and CheckIfBought then reads lock, price and results for
 * that level, so UpdateData has to run first. LoadGameLevel hands the stage to the run controller
 * to play or buy. CheckIfRecentlyBought compares wasBought, remembered from the last refresh, with
 * the store to notice a purchase.
 */
#include "game/garage/LevelSelector.h"

#include <cmath>

#include "engine/core/Objects.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"
#include "game/app/XpBump.h"
#include "game/core/GameManager.h"
#include "game/core/utils/MyUtils.h"
#include "game/garage/StageIndex.h"
#include "game/hud/StarMeter.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StageStats.h"
#include "game/progression/StoreKeys.h"

namespace {

const engine::Vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Vec4 kWhite{1.0f};

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

ScoreManager* Scores() { return ScoreManager::Instance; }

}  // namespace

// The catalogue sets the count when it is there; the number of level names stands in without a
// score manager.
int LevelSelector::StageCount() const { return Scores() ? static_cast<int>(Scores()->levelData.size()) : kLevelCount; }

void LevelSelector::Start() {
  if (!stageId) stageId = engine::FindObjectOfType<StageIndex>(true);
  // The resting size is taken once only. Reading it again during a pulse would make an enlarged
  // card the new normal size.
  if (!sizeSet && levelSlot) {
    origSize = levelSlot->transform().localScale();
    scaledSize = origSize * scaling;
    sizeSet = true;
  }
  selectionID = StoreKeys::LastLevelSelected.Get();
  // A stored position may not fit the present catalogue: one past the end opens the first stage, a
  // negative one the last.
  if (selectionID >= StageCount()) selectionID = 0;
  if (selectionID < 0) selectionID = StageCount() - 1;
  UpdateData();
  CheckIfBought();
}

void LevelSelector::UpdateData() {
  const ScoreManager* scores = Scores();
  if (!scores) return;
  // Two keys are in use from here on: multiplier, two-way traffic and traffic speed go by
  // catalogue position, while price, lock, diamonds and stored results go by level.
  level = scores->getLvlRealName(selectionID);
  if (levelImage && selectionID < static_cast<int>(pictures.size())) levelImage->texture = pictures[static_cast<size_t>(selectionID)];
  SetText(stageName, MyUtils::ToUpper(MyUtils::SplitCamelCase(LevelNameText(level))));
  UpdateAvgStats();
  if (starMeter) starMeter->UpdateStars(scores->getLevelStars(level));
}

void LevelSelector::UpdateAvgStats() {
  // Before the first run there is nothing to average, so dots take the place of figures.
  if (StageStats::PlayCount(level) <= 0) {
    currentStats = "AVERAGE SCORE: ...\nAVERAGE DURATION: ...\nAVERAGE DIST: ...";
  } else {
    currentStats = "AVERAGE SCORE: " + std::to_string(StageStats::AverageScore(level)) + "\nAVERAGE DURATION: " +
                   std::to_string(StageStats::AverageDuration(level)) + " SECONDS\nAVERAGE DIST: " +
                   MyUtils::floatText(StageStats::AverageDistance(level)) + " KM";
  }
  SetText(avgStats, currentStats);
}

// Sets the card to one of three states: locked, for sale or owned. The texts are cleared first
// because the same card is reused for every stage, and a branch writes only what differs. The lock
// is tested first and returns early, so a locked stage shows neither a buy button nor results.
void LevelSelector::CheckIfBought() {
  const ScoreManager* scores = Scores();
  if (!scores) return;
  SetText(highscore, "-");
  SetText(rank, "-");
  SetText(purchaseNotice, "");
  SetActive(buyStageButton, false);
  const int price = scores->getLevelPrice(level);
  SetText(desc, price >= 1 ? std::to_string(price) : "");
  if (scores->isStageLocked(level)) {
    // A locked stage counts as not bought, so a purchase made later is still seen as new.
    wasBought = false;
    SetText(desc, "LVL " + std::to_string(scores->getLvlLock(level)));
    if (levelImage) levelImage->color = kGrey;
    if (icon) {
      icon->texture = lockIcon;
      icon->color = kWhite;
      icon->gameObject().SetActive(true);
    }
    SetActive(multiplier, false);
    if (nextButton) nextButton->gameObject().SetActive(false);
    return;
  }
  if (nextButton) nextButton->gameObject().SetActive(true);
  SetText(multiplierX, "X " + MyUtils::floatText(scores->getLvlMultiplier(selectionID)));
  SetActive(multiplier, false);
  if (icon) icon->texture = coinIcon;
  if (StoreKeys::StageBought.For(level).Get() < 1) {
    if (nextButton) nextButton->gameObject().SetActive(false);
    SetActive(buyStageButton, true);
    SetText(buyStageText, "BUY FOR\n" + std::to_string(price));
    wasBought = false;
    if (levelImage) levelImage->color = kGrey;
    if (icon) {
      icon->color = goldCol;
      icon->gameObject().SetActive(true);
    }
    SetText(desc, std::to_string(price));
    SetText(nextText, "BUY");
  } else {
    wasBought = true;
    if (levelImage) levelImage->color = kWhite;
    if (icon) icon->gameObject().SetActive(false);
    SetText(desc, "");
    // The badge appears only when the factor raises the score; at exactly 1 it stays hidden.
    SetActive(multiplier, scores->getLvlMultiplier(selectionID) > 1.0f);
    SetText(nextText, "PLAY");
  }
  ShowBestResult();
  SetText(rank, MyUtils::RankText(StoreKeys::StageRank.For(level).Get()));
}

// Needs a score manager and does not test for one; CheckIfBought, its caller, has already returned
// if there is none.
void LevelSelector::ShowBestResult() {
  const ScoreManager* scores = Scores();
  // A goal line position of 1 or more marks a race stage, whose best result is a time; any other
  // stage shows its best score.
  if (scores->getGoalLinePos(level) < 1) {
    const int best = StoreKeys::StageBest.For(level).Get();
    if (best >= 1) SetText(highscore, std::to_string(best));
    return;
  }
  const float time = StoreKeys::StageRace.For(level).Get();
  SetText(highscore, time > 0.0f ? MyUtils::floatToTimecodeString(time) : "-");
}

void LevelSelector::BrowseLevel(int dir) {
  Animate();
  const int count = StageCount();
  if (dir != 0) {
    // Only the sign of dir counts. Adding count keeps the result from going negative: with 12
    // stages, stepping back from 0 gives -1, then 11.
    selectionID = ((selectionID + (dir > 0 ? 1 : -1)) % count + count) % count;
    if (stageId) stageId->UpdateText(selectionID, count);
    UpdateData();
    CheckIfBought();
    return;
  }
  if (stageId) stageId->UpdateText(selectionID, count);
}

void LevelSelector::Pulse(float seconds, int loops) {
  if (!levelSlot) return;
  // The running pulse is stopped and the card put back to its resting size first, or quick presses
  // would start the next one from a half-grown card.
  myTween.Kill();
  engine::Transform& card = levelSlot->transform();
  card.SetLocalScale(origSize);
  if (!engine::TweenManager::Current()) return;
  const engine::Vec3 rest = origSize;
  // The completion callback holds copies of the card reference and the size instead of this
  // selector, so it does not depend on the selector still being there.
  engine::Ref<engine::GameObject> slot = levelSlot;
  // Real time lets the card pulse while game time is stopped. Completion sets the resting size
  // outright, so the card ends there whatever the loop count.
  myTween = engine::TweenManager::LocalScale(card, scaledSize, seconds)
                .SetEase(myEase)
                .SetLoops(loops, engine::LoopType::Yoyo)
                .SetClock(engine::TweenClock::Real)
                .OnComplete([slot, rest] {
                  if (slot) slot->transform().SetLocalScale(rest);
                });
}

// The card's tilt toward alternating angles is left out: canvases draw their rectangles upright.
void LevelSelector::Animate() { Pulse(duration, myLoops); }

void LevelSelector::LoadGameLevel() {
  ScoreManager* scores = Scores();
  if (!scores) return;
  if (scores->isStageLocked(level)) {
    if (XpBump* bump = engine::FindObjectOfType<XpBump>()) bump->Animate();
    return;
  }
  if (GameManager* gm = GameManager::Instance) {
    gm->LoadGameLevel(level, scores->isTwoWay(selectionID), scores->getLevelTrafficSpeed(selectionID));
  }
  // Kept even if the purchase failed, so the carousel opens on this stage next time.
  StoreKeys::LastLevelSelected.Set(selectionID);
  // Besides the money display's bump, a line says why.
  const int missing = scores->getLevelPrice(level) - StoreKeys::Currency.Get();
  // Ownership is read after the call above, so a stage bought by then gets no notice. With a price
  // of 5000 and 3800 coins the line asks for 1200 more.
  if (StoreKeys::StageBought.For(level).Get() <= 0 && missing > 0) {
    SetText(purchaseNotice, "NOT ENOUGH COINS: " + std::to_string(missing) + " MORE NEEDED");
  }
}

void LevelSelector::CheckIfRecentlyBought() {
  // The comparison has to come before CheckIfBought, which overwrites wasBought. Its shorter, more
  // numerous loops set this pulse apart from the one for browsing.
  if (!wasBought && StoreKeys::StageBought.For(level).Get() > 0) Pulse(0.1f, 6);
  CheckIfBought();
}
