/*
 * Loads and shows full-screen adverts and counts restarts to decide when the next one is due. A
 * load answers through a callback that puts the advert in its member, so requesting and showing
 * are separate steps, and showing does nothing until the advert can be shown. The count is kept in
 * memory and in the ledger, and goes back to 0 when an interstitial is shown or a video's reward
 * is earned. The busy flag is raised by showing and lowered by closing, failure or a new request.
 */
#include "game/services/MainosManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/services/AdvertProvider.h"
#include "engine/services/ServiceHub.h"
#include "game/assets/Strada_ServiceIds.h"
#include "game/core/utils/SingleInstance.h"
#include "game/services/AdvertLedger.h"

MainosManager* MainosManager::Instance = nullptr;
AdvertLedger* MainosManager::ledger = nullptr;
std::string MainosManager::myAppID;
std::string MainosManager::myInterstitialID;
std::string MainosManager::myRewardedVideoID;

namespace {
engine::AdvertProvider* Provider() {
  engine::ServiceHub* hub = engine::ServiceHub::Current();
  return hub ? hub->adverts() : nullptr;
}
}  // namespace

void MainosManager::Awake() {
  // A duplicate leaves here, before it could zero the stored count the first instance is using.
  if (!ClaimSingleInstance(Instance, *this)) return;
  // The restart count starts again at every application start.
  if (ledger) ledger->StoreAdCounter(0);
  const Strada_ServiceIds& ids = Strada_ServiceIds::Instance();
  androidAppID = ids.android.app;
  androidInterstitialID = ids.android.interstitial;
  androidRewardedVideoID = ids.android.rewarded;
  appleAppID = ids.apple.app;
  appleInterstitialID = ids.apple.interstitial;
  appleRewardedVideoID = ids.apple.rewarded;
  testAppID = ids.test.app;
  testInterstitialID = ids.test.interstitial;
  testRewardedVideoID = ids.test.rewarded;
}

void MainosManager::OnDestroy() { ReleaseSingleInstance(Instance, *this); }

void MainosManager::Start() {
  myAppID = androidAppID;
  myInterstitialID = androidInterstitialID;
  myRewardedVideoID = androidRewardedVideoID;
  if (engine::AdvertProvider* provider = Provider()) provider->Initialise({});
}

void MainosManager::GameStart() { RequestInterstitial(); }

void MainosManager::TitleMenuOpened() { RequestInterstitial(); }

void MainosManager::Load(engine::AdvertKind kind, const std::string& unit, std::shared_ptr<engine::Advert>& slot) {
  engine::AdvertProvider* provider = Provider();
  if (!provider) return;
  engine::Ref<MainosManager> self(this);
  std::shared_ptr<engine::Advert>* target = &slot;  // a member of this manager, alive while self is
  provider->Load(kind, unit, [self, target, unit](engine::AdvertLoad load) {
    if (!self) return;
    if (!load.status.ok) {
      engine::Log::Warning("adverts: nothing loaded for " + unit + " (" + load.status.error + ")");
      return;
    }
    // Attached before the advert reaches its slot, so none can be shown from there without a
    // handler to lower busy.
    load.advert->events.closed = [self] {
      if (self) self->busy = false;
    };
    load.advert->events.failedToShow = [self](const std::string&) {
      if (self) self->busy = false;
    };
    *target = std::move(load.advert);
  });
}

void MainosManager::RequestInterstitial() {
  busy = false;
  // The old interstitial goes before the new one is asked for, so there is none to show until a
  // load succeeds.
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
  Load(engine::AdvertKind::Interstitial, myInterstitialID, interstitial);
}

void MainosManager::RequestRewardedAd() {
  busy = false;
  // The held video stays until a new one replaces it, so a failed load does not lose it.
  Load(engine::AdvertKind::Rewarded, myRewardedVideoID, rewardedAd);
}

void MainosManager::LoadAnotherVideo() {
  if (!isRewardedAdLoaded()) Load(engine::AdvertKind::Rewarded, myRewardedVideoID, rewardedAd);
}

void MainosManager::Retry() { CounterPlus(); }

void MainosManager::StoreCounter() const {
  if (ledger) ledger->StoreAdCounter(mainosCounter);
}

void MainosManager::CounterPlus() {
  // With a ledger, its count wins over the one in memory. From 0, two restarts give 1 and then 2,
  // which reaches mainosMax.
  mainosCounter = (ledger ? ledger->storedAdCounter() : mainosCounter) + 1;
  StoreCounter();
}

// The count runs on while no interstitial is loaded, so the break stays due: 3 against a limit of
// 2 still passes.
bool MainosManager::MainosKatko() const { return mainosCounter >= mainosMax && isInterstitialLoaded(); }

void MainosManager::SetMainosKatko() {
  mainosCounter = mainosMax;
  // The next restart reads the stored counter, so the break must be stored to be due.
  StoreCounter();
}

void MainosManager::ShowInterstitial() {
  if (!isInterstitialLoaded()) return;
  // Raised before Show, so that a failure reported from within Show can still lower it.
  busy = true;
  interstitial->Show();
  ResetAdCounter();
}

void MainosManager::ShowAd(const std::shared_ptr<engine::Advert>& advert) {
  if (!advert || !advert->CanShow()) return;
  engine::Ref<MainosManager> self(this);
  advert->events.earnedReward = [self] {
    if (!self) return;
    self->busy = true;
    // Reset here and not after Show, so a video that earns no reward leaves the count as it was.
    self->ResetAdCounter();
    if (ledger) ledger->StoreVideoWatched();
  };
  // Up until it closes, so the advert break waits for the whole video.
  busy = true;
  advert->Show();
}

void MainosManager::ResetAdCounter() {
  mainosCounter = 0;
  StoreCounter();
}

bool MainosManager::isRewardedAdLoaded() const { return rewardedAd && rewardedAd->CanShow(); }

bool MainosManager::isInterstitialLoaded() const { return interstitial && interstitial->CanShow(); }

std::string MainosManager::printCount() const {
  return std::to_string(mainosCounter) + "/" + std::to_string(mainosMax);
}
