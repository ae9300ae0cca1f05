#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/app/BannerData.h"
#include "game/app/BannerQueue.h"
#include "game/app/CalendarDate.h"

class RewardLedger;

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// How the application manager wants the run paused: the cancel input toggles, losing focus
// only ever pauses (a run must never resume while the window is away).
enum class PauseRequest { Toggle, PauseOnly };

// The application manager, one instance for the whole application: the notice banner and its
// first-in first-out queue, focus and the pause request, the season dates, the shared icons,
// the debug cheat and the graphics switch.
//
// A notice slides in over 0.6 s, waits 1.5 s and hides, all on real time, so bullet time and
// the pause neither stretch nor freeze it; the next notice follows at once. The banner panel
// (`banneri` with its two labels) is built by the scenes and lives under the manager's own
// object, so it shows in every scene.
class GeneralManager : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.6f;
  static constexpr float kHoldSeconds = 1.5f;
  static constexpr float kCountSeconds = 0.9f;

  static GeneralManager* Instance;
  // The run controller listens; the manager itself knows nothing of runs.
  static engine::Event<PauseRequest> OnPauseRequested;
  // A notice has begun to slide in (the run report lists them).
  static engine::Event<const BannerData&> OnBannerShown;

  engine::Ref<engine::GameObject> banneri;      // the banner panel
  engine::Ref<engine::Text> bannerTitle;        // its headline
  engine::Ref<engine::Text> bannerUnlockName;   // its detail line
  std::string scoreIcon = "scoreIcon";          // icons producers pass with their notices
  std::string coinIcon = "coinIcon";
  std::string lockIcon = "lockIcon";
  engine::Ref<engine::RectTransform> banneriTransform;  // taken at first activation
  engine::Vec2 banneriStartPos{0.0f};                   // hidden position: where the panel was built
  engine::Vec2 banneriEndPos{670.0f, 192.0f};           // shown position
  engine::Tween banneriTween;  // the slide-in
  bool banneriBusy = false;      // a notice is on screen
  bool queueBusy = false;        // a notice is on screen or waiting
  BannerQueue bannerJono;        // waiting notices, oldest first
  bool readyAndWaiting = false;  // slid in; may be skipped until it hides
  bool preventBanners = false;   // while set, new notices are dropped
  engine::Tween coinTween;       // the count-up
  int animated = 0;              // count-up value shown
  int goal = 0;                  // count-up target
  bool coinTweenBusy = false;
  bool applicationHasFocus = true;  // last focus state the platform reported
  bool gfxOn = true;
  std::string lastLoadedLevel = "title";  // the scene the advert break returns to
  bool rewardOffered = false;  // the main menu offered the daily reward since the game started
  int dayCountDebug = 1;                  // reward resets, for the debug label
  // The daily reward's stored day; installed by the session.
  static RewardLedger* rewardLedger;

  // Queues a notice; dropped while preventBanners is set or the main menu is loaded.
  void BanneriJono(const BannerData& banner);
  // Queues a notice whose detail counts up from 0 to r, with the coin icon; dropped only
  // while preventBanners is set.
  void BanneriKolikkoInfo(const std::string& s, int r);
  // Hides a notice that has slid in and moves on to the next; ignored during the slide.
  void SkipBanner();
  // Drops every waiting notice and hides the one on screen.
  void CancelBanners();
  bool isQueueBusy() const { return queueBusy; }

  // Debug: raises the stored points and coins to `points`; announced when either rose and no
  // notice is on screen or waiting.
  void Cheat(int points);

  bool isGamePhase() const;  // a run controller exists and its run is not over
  bool hasAppFocus() const { return applicationHasFocus; }
  float getAspectRatio() const;  // screen width / height; 0 without a screen
  bool isGfxOn() const { return gfxOn; }
  void setGfx(bool status) { gfxOn = status; }
  // 15 October to 1 November.
  static bool isHalloween(CalendarDate date = CalendarDate::Today());
  // 8 to 31 December.
  static bool isXmas(CalendarDate date = CalendarDate::Today());
  // The daily reward is offered again once the date passes the day it was last granted: a
  // later year, or a later day of the year (either alone suffices, so a clock set back within
  // the year keeps it closed until the stamped day has passed again).
  bool isRewardAvailable(CalendarDate today = CalendarDate::Today()) const;
  void StampReward(CalendarDate today = CalendarDate::Today());  // granted today
  // Debug: the reward is available again at once.
  void ResetRewardTimer();

  void Awake() override;
  void Start() override;  // takes the panel's rest position and hides it
  void OnDestroy() override;
  // The cancel input (or Escape) asks for the pause to toggle; counts up; hides a notice
  // whose hold has passed.
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void Enqueue(const BannerData& banner);
  void ShowNext();
  void Slid();
  void Hide();
  void StartCountUp(int target);
  void StopCountUp();
  void ShowCount(int value);
  void SetDetail(const std::string& text);
  void SetPanelShown(bool shown);

  BannerData shown_;       // the notice on screen, kept in storage that lasts from notice to notice
  double hideAt_ = -1.0;   // real time the notice on screen hides; < 0: none pending
  int shownCount_ = -1;    // count-up value the detail line shows
};
