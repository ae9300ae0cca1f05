#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Advert;
enum class AdvertKind;
}  // namespace engine

class AdvertLedger;

// The advertising manager, one instance for the whole application, on whichever advert
// provider the hub holds: an interstitial every second restart of a run, and the rewarded
// video of the daily reward. Loads may fail; a failed one is not retried until the next request.
class MainosManager : public engine::Component {
 public:
  static MainosManager* Instance;
  // The stored counter and the reward's video flag; installed by the session.
  static AdvertLedger* ledger;
  // The active application and ad unit ids, copied from the Android set at first activation.
  static std::string myAppID;
  static std::string myInterstitialID;
  static std::string myRewardedVideoID;

  int mainosCounter = 0;  // restarts since the last full-screen advert
  int mainosMax = 2;      // restarts per interstitial
  std::shared_ptr<engine::Advert> interstitial;
  std::shared_ptr<engine::Advert> rewardedAd;
  bool busy = false;  // a full-screen advert is up
  // The ad unit sets of the configuration (Strada_ServiceIds).
  std::string androidAppID, androidInterstitialID, androidRewardedVideoID;
  std::string appleAppID, appleInterstitialID, appleRewardedVideoID;
  std::string testAppID, testInterstitialID, testRewardedVideoID;

  void Awake() override;  // the first one stores "mainosCounter" 0 and stays; later ones destroy themselves
  void Start() override;  // takes the Android ids and initialises the provider
  void OnDestroy() override;

  void GameStart();        // a run started: an interstitial is loaded for the next break
  void TitleMenuOpened();  // the same, from the title
  void RequestInterstitial();
  void Retry();            // a restart: counts towards the next break
  void CounterPlus();
  // A break is due: enough restarts and an interstitial that can be shown.
  bool MainosKatko() const;
  // The next restart shows an advert if one is loaded; the counter is stored too.
  void SetMainosKatko();
  void ShowInterstitial();
  void RequestRewardedAd();
  // Shows a loaded rewarded video; watched to the end it resets the counter (it counts as the
  // interstitial) and marks the reward's video as watched.
  void ShowAd(const std::shared_ptr<engine::Advert>& advert);
  void ShowRewardedAd() { ShowAd(rewardedAd); }
  void LoadAnotherVideo();  // unless one is loaded and can be shown
  void ResetAdCounter();
  bool isRewardedAdLoaded() const;
  bool isInterstitialLoaded() const;
  bool isBusy() const { return busy; }
  std::string printCount() const;
  // Kept for the scenes that call them; this build has no banner adverts.
  void Continue() {}
  void RequestBanner() {}
  void DestroyBanner() {}

 private:
  void Load(engine::AdvertKind kind, const std::string& unit, std::shared_ptr<engine::Advert>& slot);
  void StoreCounter() const;
};
