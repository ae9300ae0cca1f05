/*
 * Checks how key, button, axis, mouse, touch and tilt events become the state a game reads frame
 * by frame. Events come from Queue or from a ScriptedInput and take effect when Frame runs; the
 * static functions of Input then answer for that frame. Down and up last for a single frame, held
 * spans the frames between. Scripts are handed over by address and must outlive the frames that
 * play them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace {

using engine::Axis;
using engine::Button;
using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

// Records what a game component sees of one key during its Update, frame by frame.
class KeyRecorder : public engine::Component {
 public:
  struct Seen {
    bool down, held, up;
  };
  Key key = Key::W;
  std::vector<Seen> frames;
  // Reads during Update, so it sees the input already applied for the current frame.
  void Update() override { frames.push_back({Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key)}); }
};

class InputTest : public ::testing::Test {
 protected:
  // Without this registration the engine's frames would not drive the input.
  InputTest() { engine.AddSystem(input); }
  void Run(engine::ScriptedInput& script, int frames) {
    input.SetScript(&script);
    engine.RunFrames(frames);
  }
  Input input;  // systems outlive the engine that drives them
  engine::Engine engine;
};

TEST_F(InputTest, ScriptedKeyGoesDownAndIsHeldExactlyInTheFramesAsked) {
  auto* recorder = engine::CreateObject("recorder")->AddComponent<KeyRecorder>();
  engine::ScriptedInput script;
  // Frames count from 0. Releasing at 5 and pressing again at 6 checks that up and down are told
  // apart in neighbouring frames.
  script.AtFrame(2).Press(Key::W).AtFrame(5).Release(Key::W).AtFrame(6).Press(Key::W).AtFrame(7).Release(Key::W);
  Run(script, 9);

  const std::vector<KeyRecorder::Seen> expected = {
      {false, false, false}, {false, false, false},                       // 0, 1
      {true, true, false},   {false, true, false},  {false, true, false},  // 2 down, 3-4 held
      {false, false, true},                                               // 5 up
      {true, true, false},   {false, false, true},  {false, false, false},  // 6 down, 7 up, 8
  };
  // Stops the test on a mismatch, since the loop below indexes both lists by the same counter.
  ASSERT_EQ(recorder->frames.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recorder->frames[i].down, expected[i].down);
    EXPECT_EQ(recorder->frames[i].held, expected[i].held);
    EXPECT_EQ(recorder->frames[i].up, expected[i].up);
  }
  EXPECT_TRUE(script.finished());
}

TEST_F(InputTest, TimeIndexedStepsLandOnTheFirstFrameAtOrAfterTheirTime) {
  auto* recorder = engine::CreateObject("recorder")->AddComponent<KeyRecorder>();
  engine::ScriptedInput script;
  script.AtTime(0.5f).Press(Key::W);  // 30 frames at 1/60 s
  Run(script, 32);
  ASSERT_EQ(recorder->frames.size(), 32u);
  // Frame 29 stands at 29/60 = 0.483 s, just short of the requested 0.5, so the key is not down
  // yet.
  EXPECT_FALSE(recorder->frames[29].held);
  EXPECT_TRUE(recorder->frames[30].down);
  EXPECT_FALSE(recorder->frames[31].down);
  EXPECT_TRUE(recorder->frames[31].held);
}

TEST_F(InputTest, AxesCombineKeysGamepadAndScript) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    float script;
    float expected;
  };
  // Opposite keys add up to -1 + 1 = 0. Between keys and another source the larger magnitude wins
  // and nothing is summed: A with 0.5 gives -1, not -0.5. The result is limited to 1, as 3.0
  // shows.
  const std::vector<Case> cases = {
      {"D", {Key::D}, 0.0f, 1.0f},
      {"left arrow", {Key::LeftArrow}, 0.0f, -1.0f},
      {"both sides cancel", {Key::A, Key::RightArrow}, 0.0f, 0.0f},
      {"raw stick value kept", {}, 0.31f, 0.31f},
      {"stronger source wins", {Key::A}, 0.5f, -1.0f},
      {"clamped", {}, 3.0f, 1.0f},
  };
  const Axis horizontal = Input::FindAxis("Horizontal");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh input and engine for each case, so keys held in one cannot leak into the next.
    Input in;
    engine::Engine local;
    local.AddSystem(in);
    for (Key k : c.keys) in.Queue(engine::InputEvent::KeyDown(k));
    // Queued even when the value is 0, which also shows that an idle source does not override a
    // held key.
    in.Queue(engine::InputEvent::AxisValue(horizontal, c.script, engine::AxisSource::Script));
    local.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(horizontal), c.expected);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(Input::FindAxis("Vertical")), 0.0f);
  }
  // An unknown name gives a value that can still be read, as a constant 0.
  EXPECT_EQ(Input::FindAxis("Sideways"), Axis::Unknown);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw(Axis::Unknown), 0.0f);
}

TEST_F(InputTest, VerticalAxisReadsUpAndDownKeys) {
  engine::ScriptedInput script;
  // Release and press share frame 1, so the axis jumps from 1 to -1 without a frame at 0.
  script.AtFrame(0).Press(Key::W).AtFrame(1).Release(Key::W).Press(Key::DownArrow);
  input.SetScript(&script);
  engine.Frame();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw(Axis::Vertical), 1.0f);
  engine.Frame();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw(Axis::Vertical), -1.0f);
}

TEST_F(InputTest, CancelGoesDownWithEscapeOrTheGamepadButton) {
  const Button cancel = Input::FindButton("Cancel");
  ASSERT_EQ(cancel, Button::Cancel);
  engine::ScriptedInput script;
  // Escape is held for frame 1 and the gamepad button for frames 4 and 5, so both sources are seen
  // separately through the same button.
  script.AtFrame(1).Press(Key::Escape).AtFrame(2).Release(Key::Escape).AtFrame(4).PressButton(cancel).AtFrame(6).ReleaseButton(cancel);
  input.SetScript(&script);
  std::vector<bool> down, held, up;
  for (int i = 0; i < 8; ++i) {
    engine.Frame();
    down.push_back(Input::GetButtonDown(cancel));
    held.push_back(Input::GetButton(cancel));
    up.push_back(Input::GetButtonUp(cancel));
  }
  EXPECT_EQ(down, (std::vector<bool>{false, true, false, false, true, false, false, false}));
  // In the frame of a release the button no longer counts as held; up alone is true.
  EXPECT_EQ(held, (std::vector<bool>{false, true, false, false, true, true, false, false}));
  EXPECT_EQ(up, (std::vector<bool>{false, false, true, false, false, false, true, false}));
  EXPECT_FALSE(Input::GetButtonDown(Input::FindButton("Submit")));
  EXPECT_EQ(Input::FindButton("Jump"), Button::Unknown);
}

TEST_F(InputTest, MouseStandsInForOneTouchWhenNoFingerIsDown) {
  engine::ScriptedInput script;
  script.AtFrame(1).MouseDown({100, 50}).AtFrame(2).MouseMove({120, 50}).AtFrame(4).MouseUp({120, 50});
  input.SetScript(&script);
  struct Seen {
    int count;
    TouchPhase phase;
    float x;
  };
  std::vector<Seen> seen;
  for (int i = 0; i < 6; ++i) {
    engine.Frame();
    const int count = Input::GetTouchCount();
    // Without a touch the row gets Canceled and -1 as markers, and GetTouch is not asked.
    seen.push_back({count, count ? Input::GetTouch(0).phase : TouchPhase::Canceled, count ? Input::GetTouch(0).position.x : -1});
  }
  // Frame 3 has no event, so the touch rests as Stationary. The ending touch is still counted in
  // frame 4 and gone in frame 5.
  const std::vector<Seen> expected = {
      {0, TouchPhase::Canceled, -1}, {1, TouchPhase::Began, 100}, {1, TouchPhase::Moved, 120},
      {1, TouchPhase::Stationary, 120}, {1, TouchPhase::Ended, 120}, {0, TouchPhase::Canceled, -1},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].count, expected[i].count);
    EXPECT_EQ(seen[i].phase, expected[i].phase);
    EXPECT_FLOAT_EQ(seen[i].x, expected[i].x);
  }
  EXPECT_TRUE(Input::GetMouseButton(0) == false);
}

TEST_F(InputTest, RealTouchesHideTheMouseAndATapShowsBeganThenEnded) {
  engine::ScriptedInput script;
  // Everything happens in frame 0. The mouse must not add a third touch, and finger 7 both begins
  // and ends there.
  script.AtFrame(0).MouseDown({900, 10}).TouchBegin(7, {10, 20}).TouchEnd(7, {10, 20}).TouchBegin(8, {600, 20});
  input.SetScript(&script);
  engine.Frame();
  ASSERT_EQ(Input::GetTouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  engine.Frame();
  ASSERT_EQ(Input::GetTouchCount(), 2);
  // The end of the tap is held back by one frame, so a game that polls once a frame sees Began and
  // then Ended.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  engine.Frame();
  ASSERT_EQ(Input::GetTouchCount(), 1);
  // Finger 8 has moved from index 1 to 0. An index is good for one frame only; fingerId is what
  // identifies a finger over time.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
  EXPECT_EQ(Input::GetTouch(5).fingerId, engine::Touch{}.fingerId);  // out of range reads a blank touch
}

TEST_F(InputTest, FullscreenTogglesNeverReachTheGame) {
  int toggles = 0;
  input.fullscreenToggleRequested.Subscribe([&] { ++toggles; });
  engine::ScriptedInput script;
  // Two toggles: F11 alone in frames 0 and 1, then Alt with Return in frames 2 to 4. Frame 5
  // presses Return without Alt as the contrast.
  script.AtFrame(0).Press(Key::F11).AtFrame(1).Release(Key::F11)
      .AtFrame(2).Press(Key::LeftAlt).AtFrame(3).Press(Key::Return)
      .AtFrame(4).Release(Key::Return).Release(Key::LeftAlt)
      .AtFrame(5).Press(Key::Return);
  input.SetScript(&script);
  bool sawF11 = false, sawReturn = false;
  // Covers frames 0 to 4 and leaves frame 5 for the check after the loop.
  for (int i = 0; i < 5; ++i) {
    engine.Frame();
    // The release is checked too: a swallowed press must not surface later as a lone key-up.
    sawF11 = sawF11 || Input::GetKey(Key::F11) || Input::GetKeyUp(Key::F11);
    sawReturn = sawReturn || Input::GetKey(Key::Return) || Input::GetKeyUp(Key::Return);
  }
  EXPECT_EQ(toggles, 2);
  EXPECT_FALSE(sawF11);
  EXPECT_FALSE(sawReturn);
  engine.Frame();  // Return without Alt is an ordinary key
  EXPECT_TRUE(Input::GetKeyDown(Key::Return));
  EXPECT_EQ(toggles, 2);
}

TEST_F(InputTest, QueuedInputShowsFromTheNextFrameAndFocusLossReleasesEverything) {
  engine.Frame();
  input.Queue(engine::InputEvent::KeyDown(Key::D));
  input.Queue(engine::InputEvent::TouchBegin(1, {5, 5}));
  // Queue does not change the current frame's answers, so state stays the same for everyone
  // reading within a frame.
  EXPECT_FALSE(Input::GetKey(Key::D));
  engine.Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::D));
  // Keys report an ordinary release, whereas the touch ends as Canceled, so a game can tell it
  // from a lifted finger.
  input.Queue(engine::InputEvent::ReleaseAll());
  engine.Frame();
  EXPECT_FALSE(Input::GetKey(Key::D));
  EXPECT_TRUE(Input::GetKeyUp(Key::D));
  ASSERT_EQ(Input::GetTouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  // A cancelled touch is reported for one frame and then dropped.
  engine.Frame();
  EXPECT_EQ(Input::GetTouchCount(), 0);
}

TEST(InputFacade, ReadsNothingWithoutAnInputAndTiltDefaultsToLyingFlat) {
  // No Input exists yet, which is why this test does without the fixture. The static functions
  // then return neutral values.
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw(Axis::Horizontal), 0.0f);
  EXPECT_EQ(Input::GetTouchCount(), 0);
  EXPECT_EQ(Input::GetAcceleration(), engine::Vec3(0, 0, -1));
  Input input;
  engine::Engine eng;
  eng.AddSystem(input);
  // Tilt takes the same path as other events and replaces the default of (0,0,-1) once the frame
  // has run.
  input.Queue(engine::InputEvent::Tilt({0.5f, -0.5f, 0.0f}));
  eng.Frame();
  EXPECT_EQ(Input::GetAcceleration(), engine::Vec3(0.5f, -0.5f, 0.0f));
}

}  // namespace
