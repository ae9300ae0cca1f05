/*
 * Drives tweens through a headless engine in whole frames and compares the animated variables,
 * transforms and callback counts with values worked out by hand. The static creation calls name no
 * manager, so they depend on one already being alive; the last test shows what comes back when
 * there is none. A tween moves only while frames run, so the usual pattern is create, run some
 * seconds, then check. The returned handle is used to pause, reverse, restart or kill the tween in
 * between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenClock;
using engine::TweenManager;
using engine::Vec3;

// Headless frames of 1/60 s; physics steps of 0.02 s.
class TweenTest : public ::testing::Test {
 protected:
  // The manager must be registered, since running engine frames is the only thing that advances
  // tweens here.
  TweenTest() { engine.AddSystem(tweens); }
  // Rounds to the nearest frame, so 0.25 s is 15 frames; a plain cast could lose a frame when the
  // product falls just below a whole number.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60.0))); }

  // Members are destroyed in reverse order, so engine, declared second, goes first.
  TweenManager tweens;  // systems outlive the engine that drives them
  engine::Engine engine;
};

// At 1.25 s one loop is done and the next is a quarter through: Restart gives 2.5, Yoyo comes back
// to 10 - 2.5 = 7.5, and Incremental adds 10 + 2.5 = 12.5. At 4.0 s all three loops are over and
// the final value stays; an odd yoyo count ends at the far side.
TEST_F(TweenTest, LoopTypesGiveTheirValuesAtChosenTimes) {
  struct Case {
    LoopType type;
    double at;
    float expected;
  };
  // 0 -> 10 over 1 s, linear, three loops.
  const std::vector<Case> cases = {
      {LoopType::Restart, 0.25, 2.5f},     {LoopType::Restart, 1.25, 2.5f},     {LoopType::Restart, 2.5, 5.0f},
      {LoopType::Restart, 4.0, 10.0f},     {LoopType::Yoyo, 0.25, 2.5f},        {LoopType::Yoyo, 1.25, 7.5f},
      {LoopType::Yoyo, 2.5, 5.0f},         {LoopType::Yoyo, 4.0, 10.0f},        {LoopType::Incremental, 0.25, 2.5f},
      {LoopType::Incremental, 1.25, 12.5f}, {LoopType::Incremental, 2.5, 25.0f}, {LoopType::Incremental, 4.0, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("loop type " + std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.at));
    // Each case gets its own manager and engine. The fixture's engine is not run here, so value
    // moves only if the newest manager receives the tween.
    TweenManager local;
    engine::Engine eng;
    eng.AddSystem(local);
    float value = 0.0f;
    TweenManager::To(value, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type);
    eng.RunFrames(static_cast<int>(std::lround(c.at * 60.0)));
    EXPECT_NEAR(value, c.expected, 1e-3f);
  }
}

TEST_F(TweenTest, EasesShapeTheCurveAndUnsetIsOutQuad) {
  struct Case {
    Ease ease;
    float expected;  // at a quarter of the way
  };
  // At 0.25, OutQuad is 1 - 0.75 * 0.75 = 0.4375, which Unset must match, and InOutQuad is 2 *
  // 0.25 * 0.25 = 0.125.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.25f}, {Ease::Unset, 0.4375f}, {Ease::InOutQuad, 0.125f},
      {Ease::InSine, 1.0f - std::cos(0.25f * 3.14159265f / 2.0f)}, {Ease::OutExpo, 1.0f - std::pow(2.0f, -2.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(engine::EaseValue(c.ease, 0.25f), c.expected, 1e-5f);
    EXPECT_EQ(engine::EaseValue(c.ease, 0.0f), 0.0f);
    // The ends are compared exactly. The plain OutExpo formula gives 1 - 2^-10, about 0.999, at
    // the end, so that point needs its own handling.
    EXPECT_EQ(engine::EaseValue(c.ease, 1.0f), 1.0f);
  }
  EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.7f), 1.0f) << "back overshoots";
}

// Follows the position from 1.5 s back to 0, then forward through both legs. Reaching the start
// backwards only stops the tween; completion belongs to the forward end.
TEST_F(TweenTest, YoyoPlayedBackwardsRunsBackToTheStartWithoutCompleting) {
  float value = 0.0f;
  int completions = 0;
  Tween t = TweenManager::To(value, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo)
                .OnComplete([&] { ++completions; });
  RunSeconds(1.5);
  EXPECT_NEAR(value, 5.0f, 1e-3f);  // on the way back
  t.PlayBackwards();
  RunSeconds(0.25);
  EXPECT_NEAR(value, 7.5f, 1e-3f);  // position 1.25: the back leg, undone
  // Crosses the turn at 1.0 s, so the value climbs to 10 and falls to 7.5 again, the same number
  // on the other leg.
  RunSeconds(0.5);
  EXPECT_NEAR(value, 7.5f, 1e-3f);  // position 0.75: the out leg
  // Only 0.75 s is left, so the position has to stop at 0 instead of going negative.
  RunSeconds(1.0);
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_FALSE(t.IsComplete());
  // Still active, which is what lets PlayForward start it again below.
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completions, 0);
  t.PlayForward();
  RunSeconds(2.0);
  EXPECT_EQ(value, 0.0f);  // an even yoyo ends where it began
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive()) << "auto-killed on completion";
}

TEST_F(TweenTest, PauseHoldsTheValueAndPlayResumes) {
  float value = 0.0f;
  Tween t = TweenManager::To(value, 10.0f, 1.0f).SetEase(Ease::Linear);
  RunSeconds(0.5);
  t.Pause();
  // Longer than the half second that remained, so a pause that still counted time would show 10
  // here.
  RunSeconds(1.0);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  RunSeconds(0.25);
  EXPECT_NEAR(value, 7.5f, 1e-3f);
}

TEST_F(TweenTest, KillStopsAtOnceAndKillWithCompleteJumpsToTheEnd) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  int completions = 0;
  Tween ta = TweenManager::To(a, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Tween tb = TweenManager::To(b, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  // A loop count of -1 never ends by itself, so only the kill below can stop this one.
  TweenManager::To(c, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
  RunSeconds(0.5);
  ta.Kill();
  ta.Kill();  // idempotent
  // Writes the end value and fires OnComplete within the call, with no frame run. The plain Kill
  // on ta does neither, so completions is 1.
  tb.Kill(true);
  EXPECT_EQ(b, 10.0f);
  EXPECT_EQ(completions, 1);
  // With no owner given at creation, the address of the animated variable identifies the tween.
  EXPECT_EQ(TweenManager::KillTarget(&c), 1);
  const float cAtKill = c;
  RunSeconds(1.0);
  EXPECT_NEAR(a, 5.0f, 1e-3f);
  EXPECT_EQ(c, cAtKill);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_EQ(tweens.activeCount(), 0u);
  ta.Play().SetEase(Ease::InBack);  // a dead handle is harmless
}

// Runs the same 0 to 1 tween on four clocks, first with game time frozen and then at normal speed.
// Only the Real one moves in the first half, so it finishes while the others are halfway.
TEST_F(TweenTest, GameTimeStopsAtTimeScaleZeroButRealTimeRuns) {
  float game = 0.0f, real = 0.0f, step = 0.0f, late = 0.0f;
  TweenManager::To(game, 1.0f, 1.0f).SetEase(Ease::Linear);
  TweenManager::To(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetClock(TweenClock::Real);
  TweenManager::To(step, 1.0f, 1.0f).SetEase(Ease::Linear).SetClock(TweenClock::FixedStep);
  TweenManager::To(late, 1.0f, 1.0f).SetEase(Ease::Linear).SetClock(TweenClock::AfterFrame);
  engine.clock().SetTimeScale(0.0f);
  RunSeconds(0.5);
  EXPECT_EQ(game, 0.0f);
  EXPECT_EQ(step, 0.0f);
  EXPECT_EQ(late, 0.0f);
  EXPECT_NEAR(real, 0.5f, 1e-3f);
  engine.clock().SetTimeScale(1.0f);
  RunSeconds(0.5);
  EXPECT_NEAR(game, 0.5f, 1e-3f);
  EXPECT_NEAR(late, 0.5f, 1e-3f);
  // Half a second is 25 steps of 0.02 s; the tolerance allows the count to be one step off.
  EXPECT_NEAR(step, 0.5f, 0.021f);  // whole physics steps only
  EXPECT_NEAR(real, 1.0f, 1e-3f);
}

TEST_F(TweenTest, AfterFrameTweensSeeWhatLateUpdateWrote) {
  struct Writer : engine::Component {
    float* target = nullptr;
    // Overwrites the target each frame, so whichever runs later, this or the tween, decides the
    // value seen after the frame.
    void LateUpdate() override { *target = 100.0f; }
  };
  float late = 0.0f, game = 0.0f;
  engine::CreateObject("writer")->AddComponent<Writer>()->target = &late;
  engine::CreateObject("writer")->AddComponent<Writer>()->target = &game;
  TweenManager::To(late, 10.0f, 1.0f).SetEase(Ease::Linear).SetClock(TweenClock::AfterFrame);
  TweenManager::To(game, 10.0f, 1.0f).SetEase(Ease::Linear);
  // One frame moves the late tween 1/60 of the way from 100 to 10, which is 98.5.
  engine.Frame();
  EXPECT_EQ(game, 100.0f) << "a game-time tween runs before LateUpdate";
  EXPECT_NEAR(late, 100.0f - 90.0f / 60.0f, 1e-3f) << "an after-frame tween starts from what LateUpdate wrote";
}

TEST_F(TweenTest, LoopAndCompletionCallbacksAndChainedTweens) {
  float value = 0.0f, next = 0.0f;
  int loops = 0;
  std::vector<std::string> order;
  // Three loops of 0.5 s end at 1.5 s. OnLoop also fires for the last loop, just before
  // OnComplete.
  Tween t = TweenManager::To(value, 1.0f, 0.5f).SetLoops(3).SetAutoKill(false)
                .OnLoop([&] { ++loops; order.push_back("loop"); })
                .OnComplete([&] {
                  order.push_back("complete");
                  // Adds a tween while the manager is updating, so its list must accept new
                  // entries during the pass.
                  TweenManager::To(next, 2.0f, 0.5f).SetEase(Ease::Linear);
                });
  RunSeconds(1.0);
  EXPECT_EQ(loops, 2);
  RunSeconds(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"loop", "loop", "loop", "complete"}));
  EXPECT_TRUE(t.IsActive()) << "auto-kill off keeps it";
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(next, 0.0f) << "a tween made in a callback starts with the next update";
  RunSeconds(0.25);
  EXPECT_NEAR(next, 1.0f, 1e-3f);
  // Rewinds and writes the start value at once; no frame runs before the check.
  t.Restart();
  EXPECT_EQ(value, 0.0f);
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, ATweenKillingItselfInItsCallbackIsSafe) {
  float value = 0.0f;
  // Declared before the assignment so that the callback, which captures it by reference, sees the
  // final handle.
  Tween t;
  t = TweenManager::To(value, 1.0f, 0.1f).SetLoops(-1).OnLoop([&] { t.Kill(); });
  RunSeconds(0.5);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenPlayBegins) {
  engine::GameObject* go = engine::CreateObject("label");
  TweenManager::LocalScale(go->transform(), 3.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  RunSeconds(0.25);
  go->transform().SetLocalScale(Vec3(2.0f));  // changed during the delay
  // Now 0.75 s in, 0.25 s past the delay: 2 + 0.25 * (3 - 2) = 2.25. A start of 1 would have given
  // 1.5.
  RunSeconds(0.5);
  EXPECT_NEAR(go->transform().localScale().x, 2.25f, 1e-3f);
  RunSeconds(1.0);
  EXPECT_EQ(go->transform().localScale(), Vec3(3.0f));
}

TEST_F(TweenTest, TransformTweensMoveRotateAndSpin) {
  engine::GameObject* go = engine::CreateObject("deco");
  go->transform().SetLocalPosition({1, 2, 3});
  TweenManager::LocalMoveAxis(go->transform(), 1, 12.0f, 1.0f).SetEase(Ease::Linear);
  engine::GameObject* spinner = engine::CreateObject("spinner");
  // A full turn starts and ends in the same orientation, so the angles themselves must be
  // interpolated, not the two rotations.
  TweenManager::LocalRotateEuler(spinner->transform(), {0, 360, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  engine::GameObject* turner = engine::CreateObject("turner");
  TweenManager::Rotate(turner->transform(), engine::EulerDegrees(0, 90, 0), 1.0f).SetEase(Ease::Linear);
  engine::GameObject* stepper = engine::CreateObject("stepper");
  stepper->transform().SetLocalRotation(engine::EulerDegrees(0, 10, 0));
  // Starts at 10 degrees and gains 30 per loop. At 1.25 s two loops and half of the third are
  // done: 10 + 60 + 15 = 85; after the third it rests at 100.
  TweenManager::LocalRotate(stepper->transform(), engine::EulerDegrees(0, 40, 0), 0.5f).SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Incremental);
  RunSeconds(0.5);
  EXPECT_NEAR(go->transform().localPosition().y, 7.0f, 1e-3f);
  EXPECT_EQ(go->transform().localPosition().x, 1.0f);
  EXPECT_NEAR(engine::AngleBetween(turner->transform().rotation(), engine::EulerDegrees(0, 45, 0)), 0.0f, 0.05f);
  RunSeconds(0.75);  // 1.25 s: the second turn, a quarter of the way
  EXPECT_NEAR(engine::AngleBetween(spinner->transform().localRotation(), engine::EulerDegrees(0, 90, 0)), 0.0f, 0.05f);
  EXPECT_NEAR(engine::AngleBetween(stepper->transform().localRotation(), engine::EulerDegrees(0, 85, 0)), 0.0f, 0.05f);
  RunSeconds(0.5);  // each loop turns 30 degrees further
  EXPECT_NEAR(engine::AngleBetween(stepper->transform().localRotation(), engine::EulerDegrees(0, 100, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, ATweenOnADestroyedObjectStopsSafely) {
  struct Holder : engine::Component {
    float value = 0.0f;
  };
  engine::GameObject* go = engine::CreateObject("coin");
  auto* holder = go->AddComponent<Holder>();
  int completions = 0;
  Tween onTransform = TweenManager::LocalMove(go->transform(), {0, 6, 0}, 1.0f).OnComplete([&] { ++completions; });
  // A bare float reference can't tell when its component dies, so holder is passed as the owner
  // that ends the tween.
  Tween onField = TweenManager::To(holder->value, 1.0f, 1.0f, holder);
  Tween custom = TweenManager::Custom([&](float) { ++completions; }, 0.0f, 1.0f, 1.0f, holder);
  RunSeconds(0.25);
  engine::Destroy(go);
  engine.Frame();  // destroyed at the end of this frame
  // The custom setter raised this on its updates; from here any increase means a callback ran
  // after its owner was gone.
  completions = 0;
  RunSeconds(2.0);
  EXPECT_FALSE(onTransform.IsActive());
  EXPECT_FALSE(onField.IsActive());
  EXPECT_FALSE(custom.IsActive());
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, IntegerTweenCountsUpOnRealTime) {
  int animated = 0;
  // 0.45 s of 0.9 s is halfway, so exactly 45, although game time is stopped.
  TweenManager::To(animated, 90, 0.9f).SetEase(Ease::Linear).SetClock(TweenClock::Real);
  engine.clock().SetTimeScale(0.0f);
  RunSeconds(0.45);
  EXPECT_EQ(animated, 45);
  RunSeconds(0.5);
  EXPECT_EQ(animated, 90);
}

// Uses TEST, not the fixture, so no manager exists; setters and Kill must still accept the empty
// handle.
TEST(TweenWithoutManager, CreationGivesAnInertHandle) {
  float value = 0.0f;
  Tween t = TweenManager::To(value, 1.0f, 1.0f).SetLoops(2);
  EXPECT_FALSE(t.IsActive());
  t.Kill();
}

}  // namespace
