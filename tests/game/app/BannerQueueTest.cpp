/*
 * Exercises the application manager's notice queue frame by frame in a real stage session. Tests
 * queue notices, advance the engine and read the panel's visibility, texts and position through
 * small accessors, while Watch condenses the frames into spans of one headline, from which order,
 * gaps and durations are checked. Times are unscaled seconds, so the same expectations hold while
 * the game is slowed or paused. The accessors rely on the manager and panel that SetUp has
 * checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GeneralManager.h"
#include "game/core/GameManager.h"
#include "game/support/PlaySession.h"
#include "support/TestNames.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// A notice's time on screen counts from the start of its slide-in, so the slide is part of it.
constexpr double kOnScreen = GeneralManager::kSlideSeconds + GeneralManager::kHoldSeconds;

// A stage's play scene in the real session, with the banner the session gives the
// application manager.
class BannerQueueTest : public PlaySessionTest {
 protected:
  // One stretch of frames with the same headline on screen, in real seconds.
  struct Span {
    std::string title;
    double from = 0.0;
    double to = 0.0;
    // Both ends are the times of frames on which the headline was seen, so one frame is added to
    // count the last one in full. A headline seen on a single frame has from equal to to and a
    // length of 1/60 s.
    double length() const { return to - from + kFrame; }
  };

  void SetUp() override {
    StartStage();
    general = GeneralManager::Instance;
    ASSERT_NE(general, nullptr);
    ASSERT_TRUE(general->banneri && general->bannerTitle && general->bannerUnlockName);
    ASSERT_FALSE(shown());
  }

  bool shown() const { return general->banneri->activeSelf(); }
  const std::string& title() const { return general->bannerTitle->text; }
  const std::string& detail() const { return general->bannerUnlockName->text; }
  engine::Vec2 panelPosition() const { return general->banneriTransform->anchoredPosition; }
  // Plain notices with a fixed detail text; the last argument, false, keeps the detail from being
  // counted up.
  void Queue(const std::string& text) { general->BanneriJono(BannerData(text, "+30", general->scoreIcon, false)); }

  // Frames for `seconds` of real time, noting what was on screen after each.
  std::vector<Span> Watch(double seconds) {
    std::vector<Span> spans;
    const double end = clock().unscaledTimeAsDouble() + seconds;
    // The small margin keeps rounding in the summed frame times from adding an extra frame at the
    // end.
    while (clock().unscaledTimeAsDouble() < end - 1e-9) {
      engine().Frame();
      const double now = clock().unscaledTimeAsDouble();
      if (!shown()) continue;
      // A span is extended only if it was last seen one frame ago. With a limit of 1.5 frames,
      // rounding does not split it, but a single hidden frame puts the last sighting two frames
      // back and starts a new span, even under the same title.
      const bool sameSpan = !spans.empty() && spans.back().title == title() && spans.back().to > now - 1.5 * kFrame;
      if (sameSpan) {
        spans.back().to = now;
      } else {
        spans.push_back({title(), now, now});
      }
    }
    return spans;
  }

  GeneralManager* general = nullptr;
};

// What the game clock is doing while notices show.
enum class GameClock { Running, BulletTime, Paused };

void PrintTo(GameClock clock, std::ostream* out) {
  static constexpr const char* kNames[] = {"Running", "BulletTime", "Paused"};
  *out << kNames[static_cast<int>(clock)];
}

class BannerClockTest : public BannerQueueTest, public testing::WithParamInterface<GameClock> {
 protected:
  // Running needs no change. The pause goes through the Escape key, so it is the game's own pause
  // that is tested and not just a time scale of zero.
  void SetClock() {
    switch (GetParam()) {
      case GameClock::Running: break;
      case GameClock::BulletTime: clock().SetTimeScale(0.25f); break;
      case GameClock::Paused:
        Tap(engine::Key::Escape);
        ASSERT_TRUE(handler().paused);
        break;
    }
  }
  // Checked after the watch, to show that the notices left the clock state as it was set and that
  // the run really took place under it.
  float expectedTimeScale() const {
    switch (GetParam()) {
      case GameClock::Running: return 1.0f;
      case GameClock::BulletTime: return 0.25f;
      case GameClock::Paused: return 0.0f;
    }
    return 1.0f;
  }
};

TEST_P(BannerClockTest, NoticesQueuedTogetherShowOneAfterAnotherEachForItsRealSeconds) {
  SetClock();
  Queue("FIRST");
  Queue("SECOND");
  Queue("THIRD");
  EXPECT_TRUE(general->isQueueBusy());
  // The extra half second leaves room to see the panel hidden again after the third notice.
  const std::vector<Span> spans = Watch(3 * kOnScreen + 0.5);
  EXPECT_EQ(clock().timeScale(), expectedTimeScale());
  ASSERT_EQ(spans.size(), 3u);
  const char* order[] = {"FIRST", "SECOND", "THIRD"};
  for (size_t i = 0; i < spans.size(); ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_EQ(spans[i].title, order[i]);
    // Start and end are only seen on whole frames, so the length may be off by a frame; half a
    // frame more covers rounding.
    EXPECT_NEAR(spans[i].length(), kOnScreen, 1.5 * kFrame);
    if (i > 0) {
      // The next headline appears exactly one frame after the last sighting of the one before, so
      // no frame with an empty screen lies between them.
      EXPECT_NEAR(spans[i].from, spans[i - 1].to + kFrame, 1e-6) << "the next follows at once";
    }
  }
  EXPECT_FALSE(shown());
  EXPECT_FALSE(general->isQueueBusy());
  EXPECT_TRUE(general->bannerJono.empty());
}

INSTANTIATE_TEST_SUITE_P(Clocks, BannerClockTest,
                         testing::Values(GameClock::Running, GameClock::BulletTime, GameClock::Paused),
                         NameFromPrintTo());

TEST_F(BannerQueueTest, ANoticeSlidesInFromOffScreenOvershootingAndSettlesInItsPlace) {
  // The start position doubles as the hidden position: the panel rests there before its first
  // notice and must return to it after its last.
  const engine::Vec2 hidden = general->banneriStartPos;
  EXPECT_GE(hidden.x, 1280.0f) << "waits beyond the right edge";
  EXPECT_EQ(panelPosition(), hidden);
  Queue("NICE!");
  EXPECT_TRUE(shown());
  EXPECT_EQ(title(), "NICE!");
  EXPECT_EQ(detail(), "+30");
  float furthest = hidden.x;
  // readyAndWaiting turns true when the slide-in has ended, so the loop samples the slide alone.
  // The panel moves towards smaller x, and the minimum therefore records how far it went past its
  // resting place.
  while (!general->readyAndWaiting) {
    engine().Frame();
    furthest = std::min(furthest, panelPosition().x);
  }
  EXPECT_LT(furthest, general->banneriEndPos.x) << "the back ease overshoots";
  EXPECT_EQ(panelPosition(), general->banneriEndPos);
  Watch(kOnScreen);
  EXPECT_FALSE(shown());
  EXPECT_EQ(panelPosition(), hidden) << "hidden at its start, ready for the next";
}

TEST_F(BannerQueueTest, ACountingNoticeRisesToItsExactNumberAndStaysThere) {
  general->BanneriKolikkoInfo("COINS", 250);
  EXPECT_EQ(detail(), "+0");
  int last = 0;
  bool between = false;
  for (int frame = 0; frame < 54; ++frame) {  // the 0.9 s of the count
    engine().Frame();
    // Drops the leading plus sign, so "+125" is read as 125.
    const int value = std::stoi(detail().substr(1));
    EXPECT_GE(value, last);
    // A value strictly between the ends has to turn up at least once; a jump from 0 to 250 would
    // pass the other checks.
    between = between || (value > 0 && value < 250);
    last = value;
  }
  EXPECT_TRUE(between) << "counted, not jumped";
  EXPECT_EQ(detail(), "+250");
  EXPECT_FALSE(general->coinTweenBusy);
  RunRealSeconds(1.0f);
  EXPECT_TRUE(shown());
  EXPECT_EQ(detail(), "+250");
}

TEST_F(BannerQueueTest, ACountingNoticeWithoutANumberShowsItsTextAsItIs) {
  // Counting is asked for, but the text does not have the form of a plain number, so no count may
  // start and the text must survive unchanged.
  general->BanneriJono(BannerData("COINS", "12 COINS", general->coinIcon, true));
  RunRealSeconds(1.0f);
  EXPECT_EQ(detail(), "12 COINS");
  EXPECT_FALSE(general->coinTweenBusy);
}

TEST_F(BannerQueueTest, SkippingWorksOnlyOnceSlidInAndTheNextKeepsItsFullTime) {
  Queue("FIRST");
  Queue("SECOND");
  // After 0.3 s the slide is still running, and half a second later it has ended, so the same call
  // is tried on both sides of that moment.
  RunRealSeconds(0.3f);
  general->SkipBanner();
  EXPECT_EQ(title(), "FIRST") << "ignored while sliding in";
  RunRealSeconds(0.5f);
  ASSERT_TRUE(general->readyAndWaiting);
  general->SkipBanner();
  // No frame has run since the skip, so the next notice replaces the first within the call itself.
  EXPECT_TRUE(shown());
  EXPECT_EQ(title(), "SECOND");
  const std::vector<Span> spans = Watch(kOnScreen + 0.5);
  ASSERT_EQ(spans.size(), 1u);
  // The skip had already put the notice up before Watch noted its first frame, so that frame is
  // added back. A leftover timer of the skipped notice would end the span early.
  EXPECT_NEAR(spans[0].length() + kFrame, kOnScreen, 1.5 * kFrame) << "the skipped notice's hold never cuts it short";
}

TEST_F(BannerQueueTest, CancellingDropsTheWaitingNoticesAndHidesTheShownOne) {
  Queue("FIRST");
  Queue("SECOND");
  Queue("THIRD");
  RunRealSeconds(1.0f);
  ASSERT_TRUE(general->readyAndWaiting);
  general->CancelBanners();
  EXPECT_FALSE(shown());
  EXPECT_FALSE(general->isQueueBusy());
  // Watching for the time three notices would take shows that neither a waiting notice nor a
  // leftover timer brings the panel back.
  EXPECT_TRUE(Watch(3 * kOnScreen).empty());
}

TEST_F(BannerQueueTest, TheMainMenuAndPreventBannersDropNotices) {
  // An empty scene under this name is enough for plain notices to be dropped.
  engine().scenes().Register("MainMenu", [](engine::Scene&) {});
  engine().scenes().LoadSceneNow("MainMenu");
  Queue("IN THE MENU");
  EXPECT_FALSE(general->isQueueBusy());
  general->BanneriKolikkoInfo("COINS", 5000);
  EXPECT_TRUE(shown()) << "counting notices show in the menu too";
  EXPECT_EQ(title(), "COINS");
  // Lets the counting notice run out, so that the checks below start from an idle queue.
  Watch(kOnScreen);

  general->preventBanners = true;
  Queue("PREVENTED");
  general->BanneriKolikkoInfo("COINS", 10);
  EXPECT_FALSE(general->isQueueBusy());
  // Cleared before the stage starts, so the empty watch shows that the notices were discarded and
  // not merely held back by the flag.
  general->preventBanners = false;

  OwnStage("MotorBay");
  ASSERT_EQ(session().StartStage("MotorBay"), "");
  const std::vector<Span> spans = Watch(2 * kOnScreen);
  EXPECT_TRUE(spans.empty()) << "a dropped notice never shows later";
}

TEST_F(BannerQueueTest, ThePanelLivesWithTheManagerAcrossSceneLoads) {
  // The persistent scene is kept when another scene loads, which is why the same panel can be used
  // after StartStage below.
  EXPECT_EQ(&general->banneri->scene(), &engine().scenes().persistentScene());
  Queue("FIRST");
  RunRealSeconds(1.0f);
  ASSERT_EQ(session().StartStage("MotorBay"), "");
  ASSERT_TRUE(general->banneri);
  EXPECT_TRUE(shown());
  EXPECT_EQ(title(), "FIRST");
  // One second of the notice's time passed before the load. The remainder plus 0.05 s, three
  // frames, suffices only if the load does not restart the timer.
  RunRealSeconds(static_cast<float>(kOnScreen) - 1.0f + 0.05f);
  EXPECT_FALSE(shown()) << "hidden on time in the new scene";
}

TEST_F(BannerQueueTest, TheManagerAnswersForTheRunTheScreenAndTheGraphicsSwitch) {
  EXPECT_TRUE(general->isGamePhase());
  // Ending the run is what takes the manager out of the game phase; the stage scene itself stays
  // loaded.
  GameManager::Instance->GameOver(false);
  EXPECT_FALSE(general->isGamePhase());
  EXPECT_FLOAT_EQ(general->getAspectRatio(), 1280.0f / 720.0f);
  EXPECT_TRUE(general->isGfxOn());
  general->setGfx(false);
  EXPECT_FALSE(general->isGfxOn());
  engine().NotifyFocus(false);
  EXPECT_FALSE(general->hasAppFocus());
}

}  // namespace
