#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::Key;

// The real SDL path without a window: events pushed into SDL's queue come out as input,
// window notices and engine focus and quit.
class SdlEventPumpTest : public ::testing::Test {
 protected:
  static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    return e;
  }
  static SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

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
  engine.Frame();
  EXPECT_FALSE(Input::GetKey(Key::A)) << "a key held when focus went away is released";
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  engine.Frame();
  EXPECT_TRUE(engine.hasFocus());
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_WINDOWEVENT, SDL_WINDOWEVENT, SDL_QUIT}));
}

}  // namespace
