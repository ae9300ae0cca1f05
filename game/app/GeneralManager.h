#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/app/BannerData.h"

// The application manager and its notice banner queue; one instance for the whole application.
class GeneralManager : public engine::Component {
 public:
  static GeneralManager* Instance;

  std::string scoreIcon = "scoreIcon";  // icon of score banners

  // Queues a notice banner.
  void BanneriJono(const BannerData& banner);

  void Awake() override;
  void OnDestroy() override;
};
