/*
 * Runs the frame loop under different limits and checks how many frames ran, what ended the loop
 * and whether the last frame was announced before it ran. Limits and callbacks go in through the
 * options, and counts, times and the reason for the end come back in the result. The callbacks
 * capture local counters by reference, which is how a test learns when they were called. The limit
 * tests use the headless fixture with frames of 0.02 s; the last test builds a windowed engine of
 * its own.
 */
#include "engine/core/FrameLoop.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CoreTestScene.h"

namespace {

using engine::FrameLoop;
using engine::FrameLoopEnd;
using engine::FrameLoopOptions;

// Sets the time scale during the frame it is told, as bullet time or a pause does.
class TimeScaler : public engine::Component {
 public:
  // An absolute frame number of the engine's clock, not counted from the start of the loop.
  uint64_t onFrame = 0;
  float scale = 1.0f;
  void Update() override {
    engine::Clock& clock = engine::Engine::Get().clock();
    if (clock.frameCount() == onFrame) clock.SetTimeScale(scale);
  }
};

// Frames are 0.02 s: 50 frames are one second.
struct LimitCase {
  std::string name;
  // An empty limit does not apply; with both set, the one reached first ends the loop.
  std::optional<int> frames;
  std::optional<double> seconds;
  float timeScale;
  int expectedFrames;
  FrameLoopEnd expectedEnd;
};

// Found by GoogleTest through its name and signature, so a failing case is shown by name instead
// of as raw bytes.
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class FrameLoopLimitTest : public CoreTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(FrameLoopLimitTest, StopsAtTheFirstLimitAndAnnouncesThatFrameBeforeItRuns) {
  const LimitCase& param = GetParam();
  engine_.clock().SetTimeScale(param.timeScale);
  FrameLoopOptions options;
  options.frames = param.frames;
  options.seconds = param.seconds;
  const uint64_t startFrame = engine_.clock().frameCount();
  int announced = 0;
  uint64_t announcedBefore = 0;
  options.beforeLastFrame = [&] {
    ++announced;
    announcedBefore = engine_.clock().frameCount() - startFrame;
  };
  const engine::FrameLoopResult result = FrameLoop(engine_, options).Run();
  EXPECT_EQ(result.frames, param.expectedFrames);
  EXPECT_EQ(result.end, param.expectedEnd);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(announcedBefore, static_cast<uint64_t>(param.expectedFrames - 1)) << "announced before the last frame";
  // Simulated time ignores the time scale: at half speed, 100 frames are 2 s simulated for 1 s of
  // game time.
  EXPECT_NEAR(result.simulatedSeconds, 0.02 * param.expectedFrames, 1e-5);
}

// A limit in seconds counts game time, so at half speed a frame adds 0.01 s and one second takes
// 100 frames. With a single frame, the announcement has to come before anything has run.
INSTANTIATE_TEST_SUITE_P(
    Limits, FrameLoopLimitTest,
    ::testing::Values(LimitCase{"TenFrames", 10, {}, 1.0f, 10, FrameLoopEnd::Frames},
                      LimitCase{"OneSecond", {}, 1.0, 1.0f, 50, FrameLoopEnd::Seconds},
                      LimitCase{"OneGameSecondAtHalfSpeed", {}, 1.0, 0.5f, 100, FrameLoopEnd::Seconds},
                      LimitCase{"FramesBeforeSeconds", 30, 1.0, 1.0f, 30, FrameLoopEnd::Frames},
                      LimitCase{"SecondsBeforeFrames", 80, 1.0, 1.0f, 50, FrameLoopEnd::Seconds},
                      LimitCase{"OneFrame", 1, {}, 1.0f, 1, FrameLoopEnd::Frames}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// The time scale changes inside a frame; the last frame is still known before it runs, so a
// screenshot asked for it is taken on it.
TEST_F(FrameLoopLimitTest, TheLastFrameIsKnownWhenTheTimeScaleChangesOnTheWay) {
  TimeScaler* scaler = engine::CreateObject("scaler")->AddComponent<TimeScaler>();
  scaler->onFrame = engine_.clock().frameCount() + 10;
  scaler->scale = 0.25f;
  FrameLoopOptions options;
  options.seconds = 1.0;
  int announcedAt = -1;
  int frames = 0;
  // Serves as a frame counter here: it is asked once after each frame, and returning false lets
  // the loop go on.
  options.stopWhen = [&] {
    ++frames;
    return false;
  };
  options.beforeLastFrame = [&] { announcedAt = frames; };
  const engine::FrameLoopResult result = FrameLoop(engine_, options).Run();
  // 10 frames of 0.02 s, then 0.8 s in frames of 0.005 s.
  EXPECT_EQ(result.frames, 170);
  // 0.8 s in steps of 0.005 s are 160 frames, plus the first 10 makes 170. The announcement
  // therefore falls after 169 finished frames.
  EXPECT_EQ(announcedAt, 169);
  EXPECT_NEAR(result.gameSeconds, 1.0, 1e-5);
}

TEST_F(FrameLoopLimitTest, TheCallersStopOrAQuitEndsTheLoopWithoutALastFrameAnnounced) {
  FrameLoopOptions options;
  options.frames = 100;
  int frames = 0;
  options.stopWhen = [&] { return ++frames == 7; };
  bool announced = false;
  options.beforeLastFrame = [&] { announced = true; };
  engine::FrameLoopResult result = FrameLoop(engine_, options).Run();
  EXPECT_EQ(result.frames, 7);
  EXPECT_EQ(result.end, FrameLoopEnd::Caller);

  // The counter goes on from 7, so it reaches 12 after 5 more frames. The callback still returns
  // false, so it is the quit request that ends the loop, and no further frame runs.
  options.stopWhen = [&] {
    if (++frames == 12) engine_.RequestQuit();
    return false;
  };
  result = FrameLoop(engine_, options).Run();
  EXPECT_EQ(result.frames, 5);
  EXPECT_EQ(result.end, FrameLoopEnd::Quit);
  // The flag is not reset between the two runs, so this covers both.
  EXPECT_FALSE(announced);
}

// A windowed engine's frames follow the wall clock unless fixed frames are asked for: then a
// slow machine gets the same frames as a fast one.
TEST(FrameLoopTest, FixedFramesInAWindowedEngineLastTheFrameTime) {
  engine::EngineConfig config;
  config.headless = false;
  config.frameTime = 1.0f / 60.0f;
  engine::Engine engine(config);
  engine.scenes().Register("main", [](engine::Scene&) {});
  engine.scenes().LoadSceneNow("main");
  FrameLoopOptions options;
  options.frames = 30;
  // Makes the expected time exact: 30 frames of 1/60 s are 0.5 s, however long they really took.
  options.fixedFrames = true;
  options.measureFrameTimes = true;
  const engine::FrameLoopResult result = FrameLoop(engine, options).Run();
  EXPECT_EQ(result.frames, 30);
  EXPECT_NEAR(result.simulatedSeconds, 0.5, 1e-5);
  EXPECT_EQ(result.frameTimes.count(), 30u);
  // Real frame times differ from machine to machine, so just their number and the order of the
  // quantiles are checked.
  EXPECT_LE(result.frameTimes.Quantile(0.5), result.frameTimes.Quantile(0.99));
}

}  // namespace
