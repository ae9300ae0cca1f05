#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/app/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/support/PlaySession.h"
#include "game/world/RunSounds.h"

namespace {

class RunSoundsFixture : public PlaySessionTest {
 public:
  using PlaySessionTest::player;
  using PlaySessionTest::RunFrames;
  using PlaySessionTest::RunGameSeconds;

  void StartRun() {
    StartStage();
    RunGameSeconds(4.1f);  // past the countdown
    ASSERT_TRUE(handler().gameStarted);
  }
  GameManager& manager() { return *GameManager::Instance; }
  SoundManager& sound() { return *SoundManager::Instance; }
  RunSounds& runSounds() { return *engine::FindObjectOfType<RunSounds>(); }
  int CuesOf(const std::shared_ptr<engine::AudioClip>& clip) { return runSounds().cues->oneShotsOf(clip.get()); }
  // The sound manager's effect source has just started `clip`.
  bool EffectJustStarted(const std::shared_ptr<engine::AudioClip>& clip) {
    const engine::AudioSource& sfx = *sound().sfx;
    return sfx.clip == clip && sfx.isPlaying() && sfx.time() < 0.1f;
  }
};

// The boost loop sounds on exactly the frames the super boost lasts, its start and end cues
// with it.
TEST_F(RunSoundsFixture, TheBoostLoopRunsExactlyWhileABoostLasts) {
  StartStage();
  RunGameSeconds(4.0f);
  while (!handler().gameStarted) RunFrames(1);
  Tap(engine::Key::UpArrow);  // the start boost: a second of super boost
  ASSERT_TRUE(manager().playerSuperBoost);
  EXPECT_TRUE(EffectJustStarted(sound().boostOn));
  int boostFrames = 0;
  for (int frame = 0; frame < 180; ++frame) {
    const bool wasBoosting = manager().playerSuperBoost;
    RunFrames(1);
    EXPECT_EQ(sound().boostLoop->isPlaying(), manager().playerSuperBoost) << "frame " << frame;
    boostFrames += manager().playerSuperBoost;
    if (wasBoosting && !manager().playerSuperBoost) {
      EXPECT_TRUE(EffectJustStarted(sound().boostOff));
    }
  }
  EXPECT_GT(boostFrames, 50);
  EXPECT_LT(boostFrames, 70);

  // A second boost, longer, is followed the same way.
  manager().ForceBoost(2.0f);
  while (manager().playerSuperBoost) {
    EXPECT_TRUE(sound().boostLoop->isPlaying());
    RunFrames(1);
  }
  EXPECT_FALSE(sound().boostLoop->isPlaying());
}

struct CueCase {
  const char* name;
  std::function<void(RunSoundsFixture&)> act;
  // What should be sounding once, read from the fixture after the act.
  std::function<bool(RunSoundsFixture&)> playedOnce;
};

void PrintTo(const CueCase& c, std::ostream* out) { *out << c.name; }

class RunEventCueTest : public RunSoundsFixture, public ::testing::WithParamInterface<CueCase> {};

TEST_P(RunEventCueTest, EachRunEventPlaysItsCueOnce) {
  StartRun();
  const CueCase& c = GetParam();
  c.act(*this);
  EXPECT_TRUE(c.playedOnce(*this));
}

const CueCase kCueCases[] = {
    {"RunStarted", [](RunSoundsFixture&) {}, [](RunSoundsFixture& t) { return t.CuesOf(t.runSounds().runStart) == 1; }},
    {"MeterStep", [](RunSoundsFixture& t) { t.manager().AddMeter(); },
     [](RunSoundsFixture& t) { return t.CuesOf(t.runSounds().meterStep) == 1; }},
    {"WreckPaid",
     [](RunSoundsFixture& t) {
       t.manager().ForceBoost(3.0f);
       t.manager().AddDuration(false);
     },
     [](RunSoundsFixture& t) { return t.CuesOf(t.runSounds().wreck) == 1 && t.EffectJustStarted(t.sound().timeAdd); }},
    {"BonusSecondsOfTheGoldenCar", [](RunSoundsFixture& t) { t.manager().MultiplierBonus(); },
     [](RunSoundsFixture& t) { return t.CuesOf(t.runSounds().bonusSeconds) == 1; }},
    {"TimePickUp", [](RunSoundsFixture& t) { t.manager().AddBonusTime(5); },
     [](RunSoundsFixture& t) { return t.EffectJustStarted(t.sound().timeAdd); }},
    // In a boost the checkpoint only extends it, so no boost cue cuts the chime off.
    {"Star",
     [](RunSoundsFixture& t) {
       t.manager().ForceBoost(3.0f);
       t.manager().BonusCheckpoint();
     },
     [](RunSoundsFixture& t) { return t.EffectJustStarted(t.sound().bonusCollected) && t.CuesOf(t.runSounds().bonusSeconds) == 1; }},
    {"CoinBurst", [](RunSoundsFixture& t) { t.manager().CoinSource(t.player()->transform().position()); },
     [](RunSoundsFixture& t) { return t.CuesOf(t.runSounds().coins) == 1; }},
    {"LongBoost",
     [](RunSoundsFixture& t) {
       // Wrecks cap what is left of a boost at five seconds, so a long one is hard to stage.
       t.manager().ForceBoost(0.5f);
       t.manager().currentBoost = 10.0f;
       while (t.manager().playerSuperBoost) t.RunFrames(1);
     },
     [](RunSoundsFixture& t) {
       return t.CuesOf(t.runSounds().longBoost) == 1 && t.EffectJustStarted(t.sound().boostOff); }},
    {"Crash", [](RunSoundsFixture& t) { t.player()->OnGameOver(0.0f); },
     [](RunSoundsFixture& t) { return t.CuesOf(t.runSounds().crash) == 1; }},
    {"Goal",
     [](RunSoundsFixture& t) {
       t.manager().goalLinePos = 1;  // just ahead: the car crosses it on the next frame
       t.RunFrames(2);
     },
     [](RunSoundsFixture& t) { return t.CuesOf(t.runSounds().goal) == 1 && t.CuesOf(t.runSounds().crash) == 0; }},
    {"TimeUp",
     [](RunSoundsFixture& t) {
       t.player()->timeLeft = 0.05f;
       t.RunGameSeconds(0.2f);
     },
     [](RunSoundsFixture& t) { return t.CuesOf(t.runSounds().timeUp) == 1; }},
};

INSTANTIATE_TEST_SUITE_P(Events, RunEventCueTest, ::testing::ValuesIn(kCueCases),
                         [](const ::testing::TestParamInfo<CueCase>& info) { return std::string(info.param.name); });

}  // namespace
