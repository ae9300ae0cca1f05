/*
 * Builds the daily reward screen in one of two states, chosen by the stored WatchedVideo count:
 * zero or less gives the offer, more gives the grant. The grant clears the count, checks that the
 * day is still unpaid, then stamps it and adds the coins. The video button leaves for the break
 * scene where there is one; otherwise Update waits for the advert and runs OnEnable again, which
 * reads the count afresh.
 */
#include "game/garage/RewardLotto.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/app/GeneralManager.h"
#include "game/core/GamepadManager.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StoreKeys.h"
#include "game/services/MainosManager.h"

namespace {
constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kAdBreak = "adbreak";

engine::SceneManager& Scenes() { return engine::Engine::Get().scenes(); }
}  // namespace

void RewardLotto::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void RewardLotto::ShowSubtitle(bool shown) {
  if (subtitle) subtitle->gameObject().SetActive(shown);
  Show(background, shown);
}

// Also serves as the rebuild Update asks for after an advert. Clearing the wait first keeps Update
// from rebuilding on each later frame.
void RewardLotto::OnEnable() {
  waitingForVideo_ = false;
  if (skipButtonText) skipButtonText->text = skipTranslated;
  Show(continueButton, false);
  Show(skipButton, true);
  if (GeneralManager::Instance) GeneralManager::Instance->lastLoadedLevel = Scenes().activeSceneName();
  if (StoreKeys::WatchedVideo.Get() <= 0) {
    Offer();
  } else {
    Grant();
  }
}

void RewardLotto::Offer() {
  Show(videoButton, true);
  if (title) title->text = "DAILY REWARD VIDEO";
  // Written only while nothing is stored, so a value already there survives.
  if (StoreKeys::RewardSet.Get() <= 0) StoreKeys::RewardSet.Set(static_cast<int>(RewardSet::Coins));
  selectedRewardSet = RewardSet::Coins;
  if (subtitle) subtitle->text = "GET " + std::to_string(kCoins) + " COINS";
  ShowSubtitle(true);
  if (MainosManager::Instance) MainosManager::Instance->RequestRewardedAd();
}

// The count is cleared before the day is checked, so a flag left over on a paid day is used up too
// instead of bringing the grant back next time.
void RewardLotto::Grant() {
  Show(videoButton, false);
  Show(skipButton, false);
  if (title) title->text = "";
  ShowSubtitle(false);
  // The flag goes in the same frame as the coins, so a video pays once.
  StoreKeys::WatchedVideo.Set(0);
  selectedRewardSet = RewardSet::Coins;
  // A second video on a day already paid (a stale flag, two offers open) earns nothing more.
  if (GeneralManager::Instance && !GeneralManager::Instance->isRewardAvailable()) {
    if (continueButtonText) continueButtonText->text = continueTranslated;
    Show(continueButton, true);
    return;
  }
  GiveReward();
}

void RewardLotto::GiveReward() {
  if (continueButtonText) continueButtonText->text = continueTranslated;
  if (GeneralManager::Instance) GeneralManager::Instance->StampReward();
  Show(videoButton, false);
  if (selectedRewardSet == RewardSet::Coins) {
    if (title) title->text = std::to_string(kCoins) + " COINS";
    ShowSubtitle(false);
    if (ScoreManager::Instance) ScoreManager::Instance->RewardCoins(kCoins);
  }
  Show(continueButton, true);
  Show(skipButton, false);
}

void RewardLotto::WatchVideo() {
  Show(videoButton, false);
  MainosManager* adverts = MainosManager::Instance;
  if (adverts) adverts->ShowAd(adverts->rewardedAd);
  if (Scenes().Has(kAdBreak)) {
    Scenes().LoadScene(kAdBreak);
    return;
  }
  // No break scene to return through: this screen waits for the advert and rebuilds itself.
  waitingForVideo_ = true;
}

void RewardLotto::Update() {
  // Leaving returns at once, so the screen is not rebuilt in the frame that asks for the menu.
  if (GamepadManager::Instance && GamepadManager::Instance->CancelWasPressed()) {
    ExitRewardScreen();
    return;
  }
  // A missing advert manager counts as not busy: the wait then ends on the next update.
  if (waitingForVideo_ && !(MainosManager::Instance && MainosManager::Instance->isBusy())) OnEnable();
}

void RewardLotto::ExitRewardScreen() {
  ShowSubtitle(false);
  Scenes().LoadScene(kMainMenu);
}
