#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdvertProvider.h"

namespace engine {

class AdvertScreen;
class ServiceHub;

// The embedded advertising: a short local "advert" on a full-screen card (AdvertScreen) that
// the player closes after its time. It serves the configured ad units only; a load for any
// other unit fails, as a platform's would for a unit it does not know. Without a screen
// (headless) an advert completes at once. Every advert shown is recorded.
class LocalAdvertProvider : public AdvertProvider {
 public:
  struct Settings {
    std::vector<std::string> units;  // the ad units that have adverts
    float interstitialSeconds = 3.0f;
    float rewardedSeconds = 5.0f;
  };
  struct Shown {
    AdvertKind kind;
    std::string unit;
    bool watchedToEnd;
  };

  // `screen` finds the card to show an advert on; null (or none found) completes it at once.
  LocalAdvertProvider(ServiceHub& hub, Settings settings, std::function<AdvertScreen*()> screen = {});
  ~LocalAdvertProvider() override;

  void Initialise(std::function<void(ServiceStatus)> done) override;
  void Load(AdvertKind kind, std::string_view unitId, std::function<void(AdvertLoad)> done) override;

  const std::vector<Shown>& shown() const { return shown_; }
  bool initialised() const { return initialised_; }

 private:
  class LocalAdvert;

  ServiceHub& hub_;
  Settings settings_;
  std::function<AdvertScreen*()> screen_;
  bool initialised_ = false;
  std::vector<Shown> shown_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
