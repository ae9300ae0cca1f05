#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"

// How a run ended.
enum class RunEnding { Crash, InstantKill, TimeUp, Goal };

// A super boost began: from a full meter, or forced (the start boost, a checkpoint or the
// golden car filling the meter counts as full).
struct BoostStart {
  float seconds = 0.0f;  // how long it will last unless wrecks extend it
  bool forced = false;
};

// A traffic car wrecked by a super-boost ram paid out.
struct WreckPaid {
  int points = 0;            // as scored, multiplier included
  bool police = false;
  float popupOffset = 0.0f;  // where the score pop-up stands, left or right of the middle
  float boostSeconds = 0.0f; // added to the super boost, as shown
  float runSeconds = 0.0f;   // added to the run clock, as shown
};

// A time pick-up added seconds to the run clock.
struct TimeBonus {
  int seconds = 0;
  float popupOffset = 0.0f;
};

// What happens in a run, raised by the run controller for the layers above it (HUD, sound,
// banners, the run report). The near miss and the car's end are the player handler's events.
class RunEvents {
 public:
  RunEvents() = delete;

  static engine::Event<> OnRunStarted;            // the countdown released the car; counters are reset
  static engine::Event<RunEnding> OnRunEnded;     // once per run
  static engine::Event<float> OnMeterStep;        // the boost meter now shows this fill (0..1)
  static engine::Event<const BoostStart&> OnBoostStarted;
  static engine::Event<float> OnBoostEnded;       // the boost's length in seconds
  static engine::Event<const WreckPaid&> OnWreckPaid;
  static engine::Event<float> OnBonusSeconds;     // run seconds from a checkpoint or the golden car
  static engine::Event<const TimeBonus&> OnTimeAdded;
  static engine::Event<int> OnLongBoost;          // bonus points of a boost of ten seconds or more
  static engine::Event<> OnStar;                  // a bonus checkpoint was passed
  static engine::Event<const engine::Vec3&> OnCoinBurst;  // a wreck released its coins here
};
