/*
 * Plays timed key, mouse and touch presses around the start of a run and checks whether they
 * release the short start boost. Each table row gives the presses in time order, the resolution
 * flag and the expected outcome. The test plays the countdown presses first, then calls
 * StartRun(), then times the rest from gameStartTime. One press can spend the chance for those
 * after it, so the order of steps matters.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "game/core/RunSceneFixture.h"
#include "support/TestNames.h"

namespace {

using engine::InputEvent;
using engine::Key;

enum class Press { W, UpArrow, Mouse, SecondTouch, FirstTouchOnly };

struct Step {
  float at;     // seconds after GameStart; negative: during the countdown
  Press press;
};

struct StartBoostCase {
  const char* name;
  std::vector<Step> steps;
  // Decides whether a mouse press counts: with true it is ignored and leaves the chance open, with
  // false it boosts as a key does.
  bool canChangeReso;
  bool boosts;
};

void PrintTo(const StartBoostCase& c, std::ostream* out) { *out << c.name; }

class StartBoostTest : public RunSceneFixture, public ::testing::WithParamInterface<StartBoostCase> {
 protected:
  void Apply(Press press) {
    const engine::Vec2 where{100.0f, 100.0f};
    switch (press) {
      case Press::W:
        Tap(InputEvent::KeyDown(Key::W), InputEvent::KeyUp(Key::W));
        break;
      case Press::UpArrow:
        Tap(InputEvent::KeyDown(Key::UpArrow), InputEvent::KeyUp(Key::UpArrow));
        break;
      case Press::Mouse:
        Tap(InputEvent::MouseDown(where), InputEvent::MouseUp(where));
        break;
      case Press::SecondTouch:
        input().Queue(InputEvent::TouchBegin(1, where));
        // These three frames delay the real press. A step at 0.25 s has its second finger down at
        // about 0.31 s, still early enough to boost.
        RunFrames(3);  // one finger alone is no press
        input().Queue(InputEvent::TouchBegin(2, where + engine::Vec2(300.0f, 0.0f)));
        RunFrames(1);
        break;
      case Press::FirstTouchOnly:
        input().Queue(InputEvent::TouchBegin(1, where));
        RunFrames(1);
        break;
    }
  }

  void Tap(const InputEvent& down, const InputEvent& up) {
    input().Queue(down);
    RunFrames(1);
    input().Queue(up);
    RunFrames(1);
  }
};

TEST_P(StartBoostTest, TheFirstPressDecides) {
  const StartBoostCase& c = GetParam();
  manager->canChangeReso = c.canChangeReso;
  float countdownLeft = 4.0f;
  size_t next = 0;
  for (; next < c.steps.size() && c.steps[next].at < 0.0f; ++next) {
    // For a step at -1 this runs 4 - 1 = 3 s, which leaves 1 s of countdown before the press.
    RunGameSeconds(countdownLeft + c.steps[next].at);
    countdownLeft = -c.steps[next].at;
    Apply(c.steps[next].press);
    // Tap() takes two frames of 0.02 s. Taking them off leaves 0.96 s for StartRun(), so the
    // countdown still lasts 4 s in all.
    countdownLeft -= 0.04f;
  }
  StartRun(countdownLeft);
  const float start = manager->gameStartTime;
  float pressedAt = 0.0f;
  for (; next < c.steps.size(); ++next) {
    RunGameSeconds(start + c.steps[next].at - Now());
    // Read before Apply() because that call advances time. The 0.1 s tolerance below covers those
    // frames, including the 0.06 s wait of SecondTouch.
    pressedAt = Now();
    Apply(c.steps[next].press);
  }
  EXPECT_EQ(manager->playerSuperBoost, c.boosts) << c.name;
  if (c.boosts) {
    EXPECT_NEAR(manager->superBoostEndTime - pressedAt, 1.0f, 0.1f) << c.name;
    RunGameSeconds(1.1f);
    EXPECT_FALSE(manager->playerSuperBoost) << "a one-second boost";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, StartBoostTest,
    ::testing::Values(StartBoostCase{"W at 0.3 s", {{0.3f, Press::W}}, true, true},
                      StartBoostCase{"Up Arrow at 0.3 s", {{0.3f, Press::UpArrow}}, true, true},
                      StartBoostCase{"W at 0.6 s", {{0.6f, Press::W}}, true, false},
                      StartBoostCase{"countdown press uses the chance up", {{-1.0f, Press::W}, {0.3f, Press::W}}, true, false},
                      StartBoostCase{"mouse ignored while the resolution can change",
                                     {{0.1f, Press::Mouse}, {0.3f, Press::W}}, true, true},
                      StartBoostCase{"mouse alone while the resolution can change", {{0.3f, Press::Mouse}}, true, false},
                      StartBoostCase{"mouse once the resolution is fixed", {{0.3f, Press::Mouse}}, false, true},
                      StartBoostCase{"a second finger touching down", {{0.25f, Press::SecondTouch}}, true, true},
                      StartBoostCase{"one finger is not a press", {{0.3f, Press::FirstTouchOnly}}, true, false}),
    NameFromPrintTo());

}  // namespace
