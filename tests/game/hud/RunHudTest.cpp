/*
 * Checks the in-run display by feeding it values and reading back what its widgets hold. The main
 * fixture starts a stage and finds its dashboard; tests then write into the player or the game
 * manager, and either call LateUpdate by hand to redraw at once or let frames run when a blink,
 * fade or timeout is under test. Waits in game seconds and in real seconds are kept apart, because
 * some effects are timed on one clock and some on the other. The star row at the end needs no
 * stage and is built by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/ClipLibrary.h"
#include "game/app/FadeInOutText.h"
#include "game/app/LiftAnim.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/core/GameManager.h"
#include "game/hud/StarMeter.h"
#include "game/hud/Strada_DynamicScoreDisplayer.h"
#include "game/hud/Strada_UIDashboardDisplay.h"
#include "game/hud/Strada_Viewport.h"
#include "game/hud/SuperBoostBar.h"
#include "game/support/GameFixture.h"
#include "game/support/PlaySession.h"

namespace {

// Opaque white, the colour the time text rests in; any other colour counts as blinking.
constexpr engine::Vec4 kWhite{1, 1, 1, 1};

class RunHudTest : public PlaySessionTest {
 protected:
  // The null check has to come before the player comparison, which dereferences the dashboard. A
  // fatal failure here also makes gtest skip the test body, so the tests can use the pointer
  // unchecked.
  void SetUp() override {
    StartStage();
    dashboard = engine::FindObjectOfType<Strada_UIDashboardDisplay>();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_EQ(dashboard->player.get(), player()) << "the dashboard takes the spawned car";
  }
  // The dashboard's texts for these run values, as drawn after the frame.
  void Show(float score, float speed, float distance, float timeLeft) {
    Strada_PlayerHandler* p = player();
    p->score = score;
    p->speed = speed;
    p->distance = distance;
    p->timeLeft = timeLeft;
    // Called directly, with no frame in between, so the player's own update cannot change the four
    // values before they are drawn.
    dashboard->LateUpdate();
  }
  // Not owned: it points into the scene and is looked up again for each test.
  Strada_UIDashboardDisplay* dashboard = nullptr;
};

TEST_F(RunHudTest, NumbersUseTheirFixedFormats) {
  // Each number has its own precision: 1234.6 and 123.4 go to whole numbers, 1.236 km keeps two
  // decimals and 12.34 s keeps one.
  Show(1234.6f, 123.4f, 1.236f, 12.34f);
  EXPECT_EQ(dashboard->tScore->text, "SCORE");
  EXPECT_EQ(dashboard->score->text, "1235");
  EXPECT_EQ(dashboard->speed->text, "123");
  EXPECT_EQ(dashboard->distance->text, "1.24");
  EXPECT_EQ(dashboard->timeLeft->text, "12.3");
  // The gauge is full at 260, so 123.4 fills about 0.475 of it. At 300 the ratio would be 1.15:
  // the gauge stops at 1 while the text still reads 300.
  EXPECT_NEAR(dashboard->speedMeter->fillAmount, 123.4f / 260.0f, 1e-5f);
  Show(0, 300, 0, 10);
  EXPECT_EQ(dashboard->speed->text, "300");
  EXPECT_EQ(dashboard->speedMeter->fillAmount, 1.0f) << "the gauge is clamped";
}

// The limit is inclusive: 5.01 s is still white and exactly 5.0 s already blinks.
TEST_F(RunHudTest, TimeBlinksFromFiveSecondsDown) {
  Show(0, 0, 0, 5.01f);
  EXPECT_EQ(dashboard->timeLeft->color, kWhite);
  Show(0, 0, 0, 5.0f);
  EXPECT_NE(dashboard->timeLeft->color, kWhite);
  const engine::Vec4 first = dashboard->timeLeft->color;
  // Longer than one 0.08 s phase and shorter than two, so the colour has switched once. After 0.16
  // s it would be back at the first colour.
  RunRealSeconds(0.1f);
  // The frames of the wait may have moved the run's values, so the same 5.0 s is written again
  // before redrawing.
  Show(0, 0, 0, 5.0f);
  EXPECT_NE(dashboard->timeLeft->color, first) << "black and red alternate every 0.08 s";
}

TEST_F(RunHudTest, GoalStagesShowRaceProgress) {
  GameManager& gm = *GameManager::Instance;
  // A goal line turns the score panel into race progress, a share of these 10000 metres.
  gm.goalLinePos = 10000;
  const int z = static_cast<int>(std::floor(player()->transform().position().z));
  struct Case {
    int metresDone;
    const char* text;
  };
  // 9996 of 10000 is 99.96 %, which rounds to "100.0%" with its decimal, while a car past the line
  // gets the plain "100%". The two texts tell rounding up from the cap.
  for (const Case& c : {Case{5000, "50.0%"}, Case{9996, "100.0%"}, Case{12000, "100%"}}) {
    SCOPED_TRACE(c.metresDone);
    // The start is moved back instead of the car forward: with the start at z - 5000 the car has
    // done 5000 metres. No frame runs, so the car stays where z was read.
    gm.startZ = z - c.metresDone;
    dashboard->LateUpdate();
    EXPECT_EQ(dashboard->tScore->text, "RACE");
    EXPECT_EQ(dashboard->score->text, c.text);
  }
}

TEST_F(RunHudTest, BoostTimerTruncatesAndStaysASecondAfterTheBoost) {
  GameManager& gm = *GameManager::Instance;
  gm.playerSuperBoost = true;
  // Rounding to two decimals would give 12.35; cutting gives 12.34.
  gm.currentBoost = 12.349f;
  dashboard->LateUpdate();
  EXPECT_EQ(dashboard->highSpeed->text, "12.34");
  EXPECT_TRUE(dashboard->boostBlock->activeSelf());
  EXPECT_FALSE(dashboard->distBlock->activeSelf());
  gm.playerSuperBoost = false;
  // Lets the dashboard see that the boost is over, which starts the second of holding. The checks
  // then fall at 0.9 s, inside it, and at 1.1 s, after it.
  dashboard->LateUpdate();
  RunGameSeconds(0.9f);
  EXPECT_EQ(dashboard->highSpeed->text, "12.34") << "frozen for a second";
  RunGameSeconds(0.2f);
  EXPECT_EQ(dashboard->highSpeed->text, "");
  EXPECT_TRUE(dashboard->distBlock->activeSelf());
}

TEST_F(RunHudTest, SecondsNotesReadAndClear) {
  // Whole seconds are written without decimals, so 3.0 reads "3", while 0.5 keeps its fraction.
  dashboard->TimePlusSeconds(3.0f);
  dashboard->BoostPlusSeconds(0.5f);
  EXPECT_EQ(dashboard->timePlusSeconds->text, "+ 3 SEC!");
  EXPECT_EQ(dashboard->boostPlusSeconds->text, "+ 0.5 SEC!");
  RunGameSeconds(0.85f);
  EXPECT_EQ(dashboard->timePlusSeconds->text, "");
  EXPECT_EQ(dashboard->boostPlusSeconds->text, "");
}

TEST_F(RunHudTest, ScorePopupsReadNoteOverPointsAndReuseARingOfTen) {
  Strada_DynamicScoreDisplayer* popups = Strada_DynamicScoreDisplayer::Instance();
  ASSERT_NE(popups, nullptr);
  popups->DisplayScore(66, 75.0f, "NEAR MISS!");
  // Kept to compare identity later: pop-ups are reused, so the same text object must turn up
  // again.
  const engine::Text* first = popups->newest();
  EXPECT_EQ(first->text, "NEAR MISS!\n+66");
  // One pop-up is already out, so these nine fill the ring of ten and the next call wraps to the
  // first.
  for (int i = 0; i < 9; ++i) popups->DisplayScore(i, 0.0f, "WRECK!");
  EXPECT_NE(popups->newest(), first);
  popups->DisplayScore(5, 0.0f, "NEAR MISS!");
  EXPECT_EQ(popups->newest(), first) << "the eleventh pop-up reuses the first";
  RunGameSeconds(0.5f);
  EXPECT_EQ(first->color.a, 1.0f) << "the newest stays fully visible for a second";
  // 1.5 s after the pop-up appeared: the full second is over and the fade has nearly finished.
  RunGameSeconds(1.0f);
  EXPECT_LT(first->color.a, 0.05f);
}

TEST_F(RunHudTest, APopupSoundsTheClipMadeWithTheScene) {
  Strada_DynamicScoreDisplayer* popups = Strada_DynamicScoreDisplayer::Instance();
  ASSERT_NE(popups, nullptr);
  ASSERT_NE(popups->nearMissSound.get(), nullptr) << "the source is made before any pop-up";
  ASSERT_NE(popups->nearMissClip, nullptr);
  EXPECT_EQ(popups->nearMissClip, ClipLibrary::Get(Strada_StradaProperties::Instance().nearMissAudioClip));
  // Remembered before the first pop-up, so a source made anew by either call would show up as a
  // different pointer.
  engine::AudioSource* source = popups->nearMissSound.get();
  popups->DisplayScore(66, 0.0f, "NEAR MISS!");
  popups->DisplayBonusSeconds(2, 0.0f);
  EXPECT_EQ(popups->nearMissSound.get(), source) << "one source for every pop-up";
  // Score and bonus-time pop-ups both play this clip, one shot each, hence two.
  EXPECT_EQ(source->oneShotsOf(popups->nearMissClip.get()), 2);
}

TEST_F(RunHudTest, PopupsRiseWithTheirLiftAndTheNoteFadesInAndOut) {
  Strada_DynamicScoreDisplayer* popups = Strada_DynamicScoreDisplayer::Instance();
  ASSERT_NE(popups, nullptr);
  popups->DisplayScore(66, -75.0f, "NEAR MISS!");
  const auto* rect = popups->newest()->gameObject().GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  // The second argument of DisplayScore shifts the pop-up sideways from its default position; the
  // height starts unchanged.
  EXPECT_EQ(rect->anchoredPosition, popups->defPos + engine::Vec2(-75.0f, 0.0f));
  const float lifted = popups->newest()->gameObject().GetComponent<LiftAnim>()->targetCoordinate;
  EXPECT_GT(lifted, popups->defPos.y);
  RunRealSeconds(0.75f);
  // An exact comparison: the lift ends on its target height and leaves x alone.
  EXPECT_EQ(rect->anchoredPosition.y, lifted);
  EXPECT_EQ(rect->anchoredPosition.x, popups->defPos.x - 75.0f);

  dashboard->ShowNote("KEEP LEFT");
  const engine::Text& note = *dashboard->notifier->label;
  EXPECT_EQ(note.text, "KEEP LEFT");
  // Halfway through its life the note is fully visible; at 1.05 s in total it is gone, with alpha
  // at exactly zero.
  RunGameSeconds(0.5f);
  EXPECT_NEAR(note.color.a, 1.0f, 1e-3f);
  RunGameSeconds(0.55f);
  EXPECT_EQ(note.color.a, 0.0f);
}

TEST_F(RunHudTest, BoostBarBlinksOnlyWhileNearlyEmpty) {
  auto* bar = engine::FindObjectOfType<SuperBoostBar>();
  ASSERT_NE(bar, nullptr);
  bar->UpdateBar(0.2f, true);
  const engine::Vec4 first = bar->barBg->color;
  RunRealSeconds(0.09f);
  bar->UpdateBar(0.2f, true);
  EXPECT_NE(bar->barBg->color, first);
  // An empty bar and one at 0.3 both get the original background back, even straight after a
  // blink, whereas 0.2 blinks.
  for (float x : {0.0f, 0.3f}) {
    bar->UpdateBar(x, true);
    EXPECT_EQ(bar->barBg->color, bar->barBgOrigColor) << x;
    EXPECT_EQ(bar->fillAmount(), x);
  }
}

// The run controller tells the HUD what happened through its run events; nothing in the run
// rules knows a widget.
TEST_F(RunHudTest, RunEventsReachThePopupsTheNotesAndTheBoostBar) {
  RunGameSeconds(4.5f);  // past the countdown: the run is live
  GameManager& gm = *GameManager::Instance;
  Strada_DynamicScoreDisplayer* popups = Strada_DynamicScoreDisplayer::Instance();
  auto* bar = engine::FindObjectOfType<SuperBoostBar>();
  ASSERT_NE(popups, nullptr);
  ASSERT_NE(bar, nullptr);

  // From here on the checks follow each call without a frame, except for the one-second drain, so
  // the widgets must react within the call itself.
  gm.InstaBoost();
  EXPECT_TRUE(bar->boostLook);
  RunGameSeconds(1.0f);
  // One of the boost's five seconds is gone, leaving 0.8. The tolerance of 0.02 equals 0.1 s of
  // boost and absorbs the frame steps.
  EXPECT_NEAR(bar->fillAmount(), 4.0f / 5.0f, 0.02f) << "drains with the boost's remaining time";

  // Called while the boost is still running: one wreck brings the points, extra boost and extra
  // time together.
  gm.AddDuration(true);
  EXPECT_EQ(popups->newest()->text, "WRECKED!\n+300");
  EXPECT_EQ(dashboard->boostPlusSeconds->text, "+ 0.5 SEC!");
  EXPECT_EQ(dashboard->timePlusSeconds->text, "+ 3 SEC!");

  gm.AddBonusTime(5);
  EXPECT_EQ(popups->newest()->text, "TIME\n+5");
  EXPECT_EQ(dashboard->timePlusSeconds->text, "+ 5 SEC!");

  gm.ResetMeter();
  EXPECT_FALSE(bar->boostLook);
  EXPECT_EQ(bar->fillAmount(), 0.0f);
}

// The time panel holds the time text: hidden when the run has no clock, it comes back with it.
TEST_F(RunHudTest, TheTimePanelComesBackWithTheClock) {
  GameManager& gm = *GameManager::Instance;
  engine::GameObject& panel = dashboard->timeAttackImage->gameObject();
  gm.timeAttack = false;
  RunFrames(1);
  EXPECT_FALSE(panel.activeSelf());
  gm.timeAttack = true;
  RunFrames(1);
  EXPECT_TRUE(panel.activeSelf());
}

TEST_F(RunHudTest, SideMarkersStandLeftAndRightOfTheCar) {
  RunGameSeconds(3.0f);
  std::vector<Strada_Viewport*> markers;
  engine::FindObjectsOfType(markers);
  ASSERT_EQ(markers.size(), 2u);
  // Both start at zero so that two markers on the same side would fail: the side left unset stays
  // 0 and breaks 0 < left < right.
  float leftX = 0.0f;
  float rightX = 0.0f;
  for (Strada_Viewport* marker : markers) {
    const float x = marker->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition.x;
    (marker->leftSide ? leftX : rightX) = x;
    EXPECT_EQ(marker->marker->color.a, 0.0f) << "nothing beside the car";
  }
  EXPECT_LT(leftX, rightX);
  EXPECT_GT(leftX, 0.0f);
  EXPECT_LT(rightX, 1280.0f);
}

// Needs no play scene, only an engine in which objects can be created.
class StarMeterTest : public GameFixture {};

TEST_F(StarMeterTest, ShortRowsAreCentred) {
  engine::GameObject* row = engine::CreateObject("Stars");
  auto* meter = row->AddComponent<StarMeter>();
  // All five slots are filled before the first frame runs the component.
  for (auto& star : meter->stars) star = engine::CreateObject("Star", &row->transform())->AddComponent<engine::Image>();
  RunFrames(1);
  EXPECT_EQ(meter->paddingSize, 95);
  // One star earned out of two. Two stars in five slots take slots 1 and 3, evenly about the
  // middle slot 2; the earned one comes first in yellow and the other is grey.
  meter->UpdateStars(1, 2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(meter->stars[static_cast<size_t>(i)]->enabled(), i == 1 || i == 3) << i;
  EXPECT_EQ(meter->stars[1]->color, meter->yellowStar);
  EXPECT_EQ(meter->stars[3]->color, meter->greyStar);
}

}  // namespace
