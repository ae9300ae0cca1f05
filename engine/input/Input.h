#pragma once
#include <bitset>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"

union SDL_Event;

namespace engine {

class InputFeed;
class InputRecorder;
class SdlEventPump;

struct InputConfig {
  bool headless = true;                 // no SDL at all: only queued and scripted input
  std::filesystem::path dataDir;        // an optional gamecontrollerdb.txt is read from here
};

// The input system. At the start of each frame it reads the SDL events (the only place they
// are read), feeds the script, and applies every queued event, so input that arrives during a
// frame is seen from the next one. F11 and Alt+Enter raise fullscreenToggleRequested and never
// reach the game; window focus arrives as an event too and is passed to the Engine when
// applied. Game code reads the current Input through the static facade.
class Input final : public EngineSystem {
 public:
  explicit Input(InputConfig config = {});
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  static Input* Current();  // the latest Input alive, or nullptr

  // Takes effect at the start of the next frame, exactly like device input. The autopilot
  // and tools drive the game through this.
  void Queue(const InputEvent& event);
  // The device pump's way in: Queue, unless devices are ignored.
  void QueueFromDevice(const InputEvent& event);
  // While set, what the keyboard, mouse, touch screen, gamepads, tilt and the window's focus
  // send is dropped (window events still reach the window layer): a replay plays in the
  // window, and whoever watches must not change it.
  void IgnoreDevices(bool ignore) { ignoreDevices_ = ignore; }
  // Fed at the start of every frame until replaced; nullptr stops. Not owned.
  void SetScript(InputFeed* script);
  // Told every frame what it applied, until replaced; nullptr stops. Not owned.
  void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
  const InputState& state() const { return state_; }

  // Raw window and application events (window changes, quit, background, foreground) for the
  // window layer. Focus, pause and quit are also passed to the Engine here.
  Event<const SDL_Event&> windowEvent;
  Event<> fullscreenToggleRequested;

  void BeginFrame() override;
  void Shutdown() override;

  // Facade over Current(); without an Input everything reads as released and centred.
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static Axis FindAxis(std::string_view name);      // Axis::Unknown reads 0
  static float GetAxisRaw(Axis axis);
  static float GetAnalogAxisRaw(Axis axis);  // the stick (or a script) alone, without the keys
  static Button FindButton(std::string_view name);  // Button::Unknown is never pressed
  static bool GetButton(Button button);
  static bool GetButtonDown(Button button);
  static bool GetButtonUp(Button button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 GetMousePosition();
  static int GetTouchCount();
  static Touch GetTouch(int index);
  static Vec3 GetAcceleration();

 private:
  void ApplyQueued();
  bool IsFullscreenToggle(const InputEvent& event);

  InputState state_;
  std::unique_ptr<SdlEventPump> pump_;
  std::vector<InputEvent> queued_;
  std::vector<InputEvent> applying_;
  std::vector<InputEvent> applied_;  // this frame's, for the recorder
  std::bitset<kKeyCount> swallowed_;  // keys whose release belongs to a full-screen toggle
  InputFeed* script_ = nullptr;
  InputRecorder* recorder_ = nullptr;
  bool ignoreDevices_ = false;
  Input* previous_ = nullptr;
};

}  // namespace engine
