#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/app/BannerData.h"

// How the application manager wants the run paused: the cancel input toggles, losing focus
// only ever pauses (a run must never resume while the window is away).
enum class PauseRequest { Toggle, PauseOnly };

// The application manager and its notice banner queue; one instance for the whole application.
class GeneralManager : public engine::Component {
 public:
  static GeneralManager* Instance;
  // The run controller listens; the manager itself knows nothing of runs.
  static engine::Event<PauseRequest> OnPauseRequested;

  std::string scoreIcon = "scoreIcon";  // icon of score banners
  bool applicationHasFocus = true;      // last focus state the platform reported
  std::string lastLoadedLevel;          // the scene the advert break returns to

  // Not built yet: notices are dropped until the banner queue exists.
  void BanneriJono(const BannerData& banner);

  bool hasAppFocus() const { return applicationHasFocus; }

  void Awake() override;
  void OnDestroy() override;
  // The cancel input (or Escape) asks for the pause to toggle.
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
};
