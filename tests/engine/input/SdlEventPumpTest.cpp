/*
 * Feeds hand-made SDL events and a virtual gamepad through SDL's own queue and checks what an
 * engine frame turns them into. Each fixture test registers the Input as an engine system, queues
 * events and calls Frame; key, button and axis state is then read through Input's static
 * functions, focus and quit through the engine. Subscribers and the recorder are attached before
 * the frame whose events they must hear. The last test stands apart: it builds an Input with no
 * engine and asks SDL itself for a controller mapping.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"

namespace {

using engine::Input;
using engine::Key;

// The real SDL path without a window: events pushed into SDL's queue come out as input,
// window notices and engine focus and quit.
class SdlEventPumpTest : public ::testing::Test {
 protected:
  // Sets the scancode but leaves keysym.sym and the repeat flag at zero, so a lookup by sym would
  // not recognise these keys.
  static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    return e;
  }
  // Focus notices share the type SDL_WINDOWEVENT; which notice it is goes in window.event.
  static SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  // SDL copies the event into its queue, so the parameter may die on return. It answers 1 when
  // queued, 0 when a filter dropped the event and a negative number on error. ASSERT_EQ leaves
  // only this helper: the failure is recorded, but the calling test runs on.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  // Declared before the engine and so destroyed after it: the engine is handed this object by
  // reference in AddSystem.
  Input input{engine::InputConfig{false, {}}};
  engine::Engine engine;
};

TEST_F(SdlEventPumpTest, KeysReachTheGameButF11OnlyTogglesFullScreen) {
  int toggles = 0;
  input.fullscreenToggleRequested.Subscribe([&] { ++toggles; });
  engine.AddSystem(input);
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11));
  engine.Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::W));
  EXPECT_FALSE(Input::GetKey(Key::F11));
  EXPECT_EQ(toggles, 1);
  // The release gets a frame of its own, so the up edge is read apart from the down edge.
  Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
  engine.Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
}

TEST_F(SdlEventPumpTest, WindowEventsReachTheWindowLayerAndTheEngine) {
  std::vector<Uint32> seen;
  input.windowEvent.Subscribe([&](const SDL_Event& e) { seen.push_back(e.type); });
  engine.AddSystem(input);
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  engine.Frame();
  EXPECT_FALSE(engine.hasFocus());
  // A is read only after a second frame: the press and the focus loss shared the first one, and
  // the key must not come back afterwards.
  engine.Frame();
  EXPECT_FALSE(Input::GetKey(Key::A)) << "a key held when focus went away is released";
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  engine.Frame();
  EXPECT_TRUE(engine.hasFocus());
  EXPECT_TRUE(engine.quitRequested());
  // The A press is absent because key events do not go to this signal. Lost and gained both show
  // as SDL_WINDOWEVENT, followed by the quit.
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_WINDOWEVENT, SDL_WINDOWEVENT, SDL_QUIT}));
}

// A recorder hears every frame what reached the game, focus changes too; while devices are
// ignored (a replay on screen) nothing the keyboard or the focus sends gets through, though
// the window layer still hears its events and the engine its quit.
TEST_F(SdlEventPumpTest, ARecorderHearsWhatReachedTheGameAndIgnoredDevicesSendNothing) {
  struct Heard : engine::InputRecorder {
    std::vector<std::vector<engine::InputEvent>> frames;
    // A span only views the caller's storage, so the events are copied. A frame without input
    // still adds an empty entry, which keeps indices equal to frame numbers.
    void FrameInput(std::span<const engine::InputEvent> applied) override { frames.emplace_back(applied.begin(), applied.end()); }
  } heard;
  int windowEvents = 0;
  input.windowEvent.Subscribe([&](const SDL_Event&) { ++windowEvents; });
  input.SetRecorder(&heard);
  engine.AddSystem(input);
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  engine.Frame();
  engine.Frame();
  ASSERT_EQ(heard.frames.size(), 2u);
  // One focus notice becomes two entries after the key press: everything is released first, then
  // focus is marked as gone.
  EXPECT_EQ(heard.frames[0], (std::vector<engine::InputEvent>{engine::InputEvent::KeyDown(Key::A), engine::InputEvent::ReleaseAll(),
                                                               engine::InputEvent::Focus(false)}))
      << "F11 never reaches the game, so it is not heard";
  EXPECT_TRUE(heard.frames[1].empty());

  input.IgnoreDevices(true);
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  engine.Frame();
  EXPECT_FALSE(Input::GetKey(Key::W));
  // Still false from the focus loss three frames ago, since the gain was pushed while devices were
  // ignored.
  EXPECT_FALSE(engine.hasFocus()) << "the watcher's focus is not the replay's";
  EXPECT_TRUE(heard.frames.back().empty());
  // Focus lost, focus gained and quit make three; the last two arrived while devices were ignored.
  EXPECT_EQ(windowEvents, 3);
  EXPECT_TRUE(engine.quitRequested()) << "closing the window still ends it";
  // The recorder is a local and dies before the fixture's input, so the pointer is withdrawn
  // first.
  input.SetRecorder(nullptr);
}

// A virtual gamepad plugged in while the game runs: its stick drives the axes and B is Cancel;
// unplugging it lets go of both.
TEST_F(SdlEventPumpTest, AGamepadPluggedInLaterDrivesAxesAndCancel) {
  engine.AddSystem(input);
  engine.Frame();
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  // The test needs its own handle to move the stick and press buttons.
  SDL_Joystick* joystick = SDL_JoystickOpen(device);
  ASSERT_NE(joystick, nullptr) << SDL_GetError();
  engine.Frame();  // the pump opens it as a game controller

  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -16384);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  engine.Frame();
  EXPECT_NEAR(Input::GetAxisRaw(engine::Axis::Horizontal), -0.5f, 0.001f);
  // SDL's stick y grows downwards, so full up is -32768 and the sign is flipped. Dividing by 32767
  // without a clamp would give 1.00003 and fail this comparison.
  EXPECT_FLOAT_EQ(Input::GetAxisRaw(engine::Axis::Vertical), 1.0f);
  EXPECT_TRUE(Input::GetButtonDown(engine::Button::Cancel));
  EXPECT_FALSE(Input::GetButton(engine::Button::Submit));

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  engine.Frame();
  EXPECT_TRUE(Input::GetButtonDown(engine::Button::Submit)) << "A submits in menus";
  EXPECT_TRUE(Input::GetButton(engine::Button::Cancel)) << "B is still held";

  // The stick is still half left and B still down when the pad goes, so the zero axis and the
  // button-up edge below must come from the removal itself.
  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(device);
  engine.Frame();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw(engine::Axis::Horizontal), 0.0f);
  EXPECT_TRUE(Input::GetButtonUp(engine::Button::Cancel));
}

TEST(SdlEventPumpMappings, AMappingFileInTheDataDirIsLoaded) {
  // The process id keeps test processes running side by side out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("strada_pads_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // Input looks for it.
  std::ofstream(dir / "gamecontrollerdb.txt")
      << "# test pad\n"
      << "03000000aaaa0000bbbb000000000000,Strada Test Pad,a:b0,b:b1,back:b6,leftx:a0,lefty:a1,platform:Linux,\n";
  {
    Input input{engine::InputConfig{false, dir}};
    // The lookup goes by GUID, so no such pad has to be plugged in. SDL allocates the returned
    // string, hence the SDL_free below.
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString("03000000aaaa0000bbbb000000000000"));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Strada Test Pad"), std::string::npos);
    SDL_free(mapping);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
