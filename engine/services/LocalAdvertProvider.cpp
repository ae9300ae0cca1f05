/*
 * Hands out adverts for the configured units and plays each through a small state machine from
 * loaded to closed. Load answers with an advert, Show puts it on a screen or finishes it at once,
 * and Closed records the outcome and raises the events. Answers and events are posted to the hub,
 * so a caller's callback does not run inside the call that caused it. Adverts can outlive their
 * provider, so they hold a weak alive_ token and check it before using provider_.
 */
#include "engine/services/LocalAdvertProvider.h"

#include <algorithm>

#include "engine/services/AdvertScreen.h"
#include "engine/services/ServiceHub.h"

namespace engine {

// One loaded local advert. Its events go through the hub, so they too arrive at a frame start.
class LocalAdvertProvider::LocalAdvert : public Advert, public std::enable_shared_from_this<LocalAdvert> {
 public:
  LocalAdvert(LocalAdvertProvider& provider, AdvertKind kind, std::string unit)
      : provider_(provider), alive_(provider.alive_), kind_(kind), unit_(std::move(unit)) {}

  AdvertKind kind() const override { return kind_; }
  bool CanShow() const override { return state_ == State::Loaded && !alive_.expired(); }
  void Destroy() override { state_ = State::Destroyed; }

  void Show() override {
    if (alive_.expired()) return;  // the provider has gone, and its hub with it
    if (!CanShow()) {
      // Reached when the advert is already showing, closed or destroyed; for a destroyed one Raise
      // drops the event.
      Raise([](Advert& advert) {
        if (advert.events.failedToShow) advert.events.failedToShow("the advert cannot be shown");
      });
      return;
    }
    // Set before presenting, because closed may run inside this very call and Closed ignores an
    // advert that is not Showing.
    state_ = State::Showing;
    const float seconds =
        kind_ == AdvertKind::Rewarded ? provider_.settings_.rewardedSeconds : provider_.settings_.interstitialSeconds;
    // The screen's callback holds only a weak reference: if the advert is released while its card
    // is up, closing the card records nothing and raises nothing.
    std::weak_ptr<LocalAdvert> self = weak_from_this();
    const auto closed = [self](bool watchedToEnd) {
      if (auto advert = self.lock()) advert->Closed(watchedToEnd);
    };
    if (AdvertScreen* screen = provider_.screen_ ? provider_.screen_() : nullptr) {
      screen->Present(kind_, seconds, closed);
    } else {
      closed(true);
    }
  }

 private:
  enum class State { Loaded, Showing, Closed, Destroyed };

  void Closed(bool watchedToEnd) {
    // Makes a second close harmless, and a card closed after Destroy is neither recorded nor
    // reported.
    if (state_ != State::Showing || alive_.expired()) return;
    state_ = State::Closed;
    provider_.shown_.push_back({kind_, unit_, watchedToEnd});
    const bool earned = watchedToEnd && kind_ == AdvertKind::Rewarded;
    Raise([earned](Advert& advert) {
      if (earned && advert.events.earnedReward) advert.events.earnedReward();
      if (advert.events.closed) advert.events.closed();
    });
  }

  // Events of a destroyed advert are dropped.
  void Raise(std::function<void(Advert&)> event) {
    // The state is checked when the event runs, not when it is posted, so a Destroy in between
    // still silences it.
    provider_.hub_.Post([self = weak_from_this(), event = std::move(event)] {
      auto advert = self.lock();
      if (advert && advert->state_ != State::Destroyed) event(*advert);
    });
  }

  LocalAdvertProvider& provider_;
  std::weak_ptr<bool> alive_;
  AdvertKind kind_;
  std::string unit_;
  State state_ = State::Loaded;
};

LocalAdvertProvider::LocalAdvertProvider(ServiceHub& hub, Settings settings, std::function<AdvertScreen*()> screen)
    : hub_(hub), settings_(std::move(settings)), screen_(std::move(screen)) {}

LocalAdvertProvider::~LocalAdvertProvider() = default;

void LocalAdvertProvider::Initialise(std::function<void(ServiceStatus)> done) {
  // Takes effect at once: a Load made right after this call works without waiting for done.
  initialised_ = true;
  if (done) hub_.Post([done = std::move(done)] { done(ServiceStatus::Done()); });
}

void LocalAdvertProvider::Load(AdvertKind kind, std::string_view unitId, std::function<void(AdvertLoad)> done) {
  AdvertLoad load;
  if (!initialised_) {
    load.status = ServiceStatus::Failed("the advertising is not initialised");
  } else if (std::find(settings_.units.begin(), settings_.units.end(), unitId) == settings_.units.end()) {
    load.status = ServiceStatus::Failed("no advert for the unit '" + std::string(unitId) + "'");
  } else {
    load.advert = std::make_shared<LocalAdvert>(*this, kind, std::string(unitId));
  }
  // A failed load carries a null advert beside its reason.
  if (done) hub_.Post([done = std::move(done), load = std::move(load)] { done(load); });
}

}  // namespace engine
