#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/app/BannerData.h"

// The application manager and its notice banner queue; one instance for the whole application.
class GeneralManager : public engine::Component {
 public:
  static GeneralManager* Instance;

  std::string scoreIcon = "scoreIcon";  // icon of score banners
  bool applicationHasFocus = true;      // last focus state the platform reported

  // Queues a notice banner.
  void BanneriJono(const BannerData& banner);

  bool hasAppFocus() const { return applicationHasFocus; }

  void Awake() override;
  void OnDestroy() override;
  // The cancel input (or Escape) toggles the run's pause, and so does losing focus.
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
};
