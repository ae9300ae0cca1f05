/*
 * Checks coroutines, delayed calls and physics steps against the engine clock. A Host component
 * starts routines, which run at once up to their first wait and are then resumed by Frame.
 * Game-time waits, delayed calls and physics steps follow the time scale, while real-time waits
 * ignore it. Routines report through pointers to locals of the test, which therefore have to
 * outlive the frames being run.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CoreTestScene.h"
#include "support/TestNames.h"

using engine::GameObject;
using engine::Routine;

namespace {

struct Host : engine::Component {};

// The counter changes only once the wait is over, so a nonzero value marks the frame in which the
// routine resumed.
Routine WaitGame(float seconds, int* done) {
  co_await engine::WaitSeconds{seconds};
  *done += 1;
}

Routine WaitReal(float seconds, int* done) {
  co_await engine::WaitRealSeconds{seconds};
  *done += 1;
}

Routine Inner(std::vector<int>* steps) {
  steps->push_back(2);
  co_await engine::NextFrame{};
  steps->push_back(3);
}

// The numbers pushed here and in Inner spell out the expected order across both routines.
Routine Outer(std::vector<int>* steps) {
  steps->push_back(1);
  co_await Inner(steps);
  steps->push_back(4);
  co_await engine::EndOfFrame{};
  steps->push_back(5);
}

}  // namespace

// Frames are 0.02 s: 50 frames are one second of real time.
struct RoutineClockCase {
  float timeScale;
  int framesForGame;  // frames until a 1 s game-time wait ends (0: never within 200)
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as RoutineClockCase.
void PrintTo(const RoutineClockCase& c, std::ostream* out) { *out << "time scale " << c.timeScale; }

class RoutineClockTest : public CoreTest, public ::testing::WithParamInterface<RoutineClockCase> {};

TEST_P(RoutineClockTest, GameWaitsFollowTimeScaleRealWaitsDoNot) {
  const auto param = GetParam();
  Host* host = engine::CreateObject("host")->AddComponent<Host>();
  engine_.clock().SetTimeScale(param.timeScale);
  int gameDone = 0;
  int realDone = 0;
  host->StartRoutine(WaitGame(1.0f, &gameDone));
  host->StartRoutine(WaitReal(1.0f, &realDone));
  int gameFrames = 0;
  int realFrames = 0;
  for (int frame = 1; frame <= 200; ++frame) {
    engine_.Frame();
    // Zero doubles as "not yet", which is why frames are counted from 1 and just the first
    // finishing frame is kept.
    if (gameDone && !gameFrames) gameFrames = frame;
    if (realDone && !realFrames) realFrames = frame;
  }
  EXPECT_EQ(realFrames, 50);
  // At scale 0.25 a frame adds 0.02 * 0.25 = 0.005 s, so one second takes 200 frames, precisely
  // the last one of the loop. At scale 0 game time stands still and the result stays 0.
  EXPECT_EQ(gameFrames, param.framesForGame);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineClockTest,
                         ::testing::Values(RoutineClockCase{1.0f, 50}, RoutineClockCase{0.25f, 200},
                                           RoutineClockCase{0.0f, 0}),
                         NameFromPrintTo());

TEST_F(CoreTest, NestedRoutineRunsToEndBeforeCaller) {
  Host* host = engine::CreateObject("host")->AddComponent<Host>();
  std::vector<int> steps;
  host->StartRoutine(Outer(&steps));
  EXPECT_EQ(steps, (std::vector<int>{1, 2})) << "a routine runs at once until its first wait";
  engine_.Frame();
  // One frame covers the rest: Inner resumes with 3 and ends, Outer goes straight on with 4, and
  // its end-of-frame wait is over before Frame returns.
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(CoreTest, RoutinesEndWithTheirOwner) {
  GameObject* a = engine::CreateObject("a");
  GameObject* b = engine::CreateObject("b");
  int doneA = 0;
  int doneB = 0;
  a->AddComponent<Host>()->StartRoutine(WaitGame(0.1f, &doneA));
  b->AddComponent<Host>()->StartRoutine(WaitGame(0.1f, &doneB));
  a->SetActive(false);
  engine::Destroy(b);
  // The waits would end after 5 frames, so 20 leave ample room for a routine that wrongly lived
  // on.
  engine_.RunFrames(20);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 0);
  // Shows that the routines were removed, not just left waiting.
  EXPECT_EQ(engine_.routines().count(), 0u);
}

TEST_F(CoreTest, RoutineMayStopItselfAndItsOwner) {
  struct SelfStopper : engine::Component {
    int after = 0;
    Routine Run() {
      co_await engine::NextFrame{};
      // The coroutine's own state must survive this call, since the code up to the next co_await
      // still runs. The second increment is never reached.
      gameObject().SetActive(false);  // stops this very routine
      after += 1;
      co_await engine::NextFrame{};
      after += 1;
    }
  };
  auto* s = engine::CreateObject("s")->AddComponent<SelfStopper>();
  s->StartRoutine(s->Run());
  engine_.RunFrames(5);
  EXPECT_EQ(s->after, 1) << "the routine finishes its current step, then ends";
  EXPECT_EQ(engine_.routines().count(), 0u);
}

TEST_F(CoreTest, NextStepWaitsForThePhysicsStep) {
  engine_.clock().SetTimeScale(0.0f);
  Host* host = engine::CreateObject("host")->AddComponent<Host>();
  bool stepped = false;
  // A coroutine keeps copies of its parameters but not of a lambda's captures, so the flag is
  // passed in.
  auto waitStep = [](bool* flag) -> Routine {
    co_await engine::NextStep{};
    *flag = true;
  };
  host->StartRoutine(waitStep(&stepped));
  engine_.RunFrames(3);
  EXPECT_FALSE(stepped) << "no physics steps while time is stopped";
  engine_.clock().SetTimeScale(1.0f);
  engine_.Frame();
  EXPECT_TRUE(stepped);
}

TEST_F(CoreTest, DelayedCallsRunOnGameTimeAndCanBeCancelled) {
  Host* host = engine::CreateObject("host")->AddComponent<Host>();
  int wearOff = 0;
  int repeats = 0;
  host->Invoke("MultiplierWearOff", [&] { ++wearOff; }, 0.5f);
  // The first 0.1 is the delay before the first call, the second the interval between calls.
  host->Invoke("Tick", [&] { ++repeats; }, 0.1f, 0.1f);
  EXPECT_TRUE(host->IsInvoking("MultiplierWearOff"));
  engine_.clock().SetTimeScale(0.0f);
  // Two seconds of real time, well beyond both delays.
  engine_.RunFrames(100);
  EXPECT_EQ(wearOff, 0) << "paused game time holds delayed calls";
  engine_.clock().SetTimeScale(1.0f);
  engine_.RunFrames(25);  // 0.5 s
  EXPECT_EQ(wearOff, 1);
  EXPECT_FALSE(host->IsInvoking("MultiplierWearOff"));
  // Calls fall due at 0.1, 0.2, 0.3, 0.4 and 0.5 s, the last right at the end of the 25 frames.
  // Accumulated rounding could lose it.
  EXPECT_EQ(repeats, 5) << "a repeating call keeps its pace without drift";
  host->CancelInvoke("Tick");
  engine_.RunFrames(25);
  EXPECT_EQ(repeats, 5);
}

TEST_F(CoreTest, PhysicsStepLengthChangesStepsPerSecond) {
  struct StepCounter : engine::Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* counter = engine::CreateObject("counter")->AddComponent<StepCounter>();
  engine_.RunFrames(50);  // 1 s at 0.02 s steps
  EXPECT_EQ(counter->steps, 50);
  counter->steps = 0;
  engine_.clock().SetFixedDeltaTime(0.005f);
  engine_.RunFrames(50);
  // 0.02 / 0.005 = 4 steps a frame, over 50 frames.
  EXPECT_EQ(counter->steps, 200);
  counter->steps = 0;
  engine_.clock().SetTimeScale(0.25f);
  engine_.RunFrames(50);
  // A frame now adds 0.005 s of game time, exactly one step, so 50 frames give 50 steps.
  EXPECT_EQ(counter->steps, 50) << "slow motion with a shrunk step keeps the step rate";
}
