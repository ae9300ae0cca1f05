/*
 * Gathers input events in a queue and applies them to one InputState at the start of each frame.
 * BeginFrame sets the order: clear the last frame's edges, let the device pump and the script add
 * to the queue, apply it, then tell the recorder. The static getters read the Input that current
 * points to, and give neutral values when there is none.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/SdlEventPump.h"

namespace engine {

namespace {
Input* current = nullptr;
}

Input::Input(InputConfig config) : previous_(current) {
  queued_.reserve(64);
  applying_.reserve(64);
  applied_.reserve(64);
  if (!config.headless) pump_ = std::make_unique<SdlEventPump>(*this, config.dataDir);
  current = this;
}

// The pump was given a reference to this Input, so it goes first, while the other members still
// exist.
Input::~Input() {
  pump_.reset();
  if (current == this) current = previous_;
}

Input* Input::Current() { return current; }

void Input::Queue(const InputEvent& event) { queued_.push_back(event); }

void Input::QueueFromDevice(const InputEvent& event) {
  if (!ignoreDevices_) Queue(event);
}

// Restarting makes the next feed the script's frame 0, even for a script that has already run.
void Input::SetScript(InputFeed* script) {
  script_ = script;
  if (script_) script_->Restart();
}

void Input::BeginFrame() {
  state_.BeginFrame();
  if (pump_) pump_->Pump();
  // The script's time comes from the Engine's clock, so without an Engine it is not fed.
  if (script_ && Engine::Exists()) script_->Feed(*this, Engine::Get().clock().unscaledTimeAsDouble());
  ApplyQueued();
  if (recorder_) recorder_->FrameInput(applied_);
}

void Input::ApplyQueued() {
  // Swap so events queued while applying (a toggle handler queuing input) wait a frame.
  applying_.swap(queued_);
  applied_.clear();
  for (const InputEvent& event : applying_) {
    // Tested before Apply but after the earlier events of this loop took effect, so Alt and Enter
    // pressed within one frame still count.
    if (IsFullscreenToggle(event)) continue;
    state_.Apply(event);
    if (event.type == InputEvent::Type::Focus && Engine::Exists()) Engine::Get().NotifyFocus(event.value.x > 0.5f);
    if (recorder_) applied_.push_back(event);
  }
  applying_.clear();
}

// With Alt held, Return down sets its swallowed_ bit and raises the event; a repeated Return down
// is dropped without raising it again, and Return up clears the bit. The release is matched by
// that bit rather than by Alt, which may already be up.
bool Input::IsFullscreenToggle(const InputEvent& event) {
  const size_t key = static_cast<size_t>(event.key) % kKeyCount;
  if (event.type == InputEvent::Type::KeyUp && swallowed_[key]) {
    swallowed_[key] = false;
    return true;
  }
  if (event.type != InputEvent::Type::KeyDown) return false;
  const bool alt = state_.held(Key::LeftAlt) || state_.held(Key::RightAlt);
  const bool enter = event.key == Key::Return || event.key == Key::KeypadEnter;
  if (event.key != Key::F11 && !(alt && enter)) return false;
  if (!swallowed_[key]) {
    swallowed_[key] = true;
    fullscreenToggleRequested.Invoke();
  }
  return true;
}

// The script and recorder are not owned, so their pointers are dropped here and no later frame
// reaches them.
void Input::Shutdown() {
  pump_.reset();
  script_ = nullptr;
  recorder_ = nullptr;
}

bool Input::GetKey(Key key) { return current && current->state_.held(key); }
bool Input::GetKeyDown(Key key) { return current && current->state_.wentDown(key); }
bool Input::GetKeyUp(Key key) { return current && current->state_.wentUp(key); }

Axis Input::FindAxis(std::string_view name) {
  if (name == "Horizontal") return Axis::Horizontal;
  if (name == "Vertical") return Axis::Vertical;
  return Axis::Unknown;
}

float Input::GetAxisRaw(Axis axis) { return current ? current->state_.axis(axis) : 0.0f; }
float Input::GetAnalogAxisRaw(Axis axis) { return current ? current->state_.analogAxis(axis) : 0.0f; }

Button Input::FindButton(std::string_view name) {
  if (name == "Cancel") return Button::Cancel;
  if (name == "Submit") return Button::Submit;
  return Button::Unknown;
}

bool Input::GetButton(Button button) { return current && current->state_.buttonHeld(button); }
bool Input::GetButtonDown(Button button) { return current && current->state_.buttonDown(button); }
bool Input::GetButtonUp(Button button) { return current && current->state_.buttonUp(button); }
bool Input::GetMouseButton(int button) { return current && current->state_.mouseHeld(button); }
bool Input::GetMouseButtonDown(int button) { return current && current->state_.mouseDown(button); }
bool Input::GetMouseButtonUp(int button) { return current && current->state_.mouseUp(button); }
Vec2 Input::GetMousePosition() { return current ? current->state_.mousePosition() : Vec2{0.0f}; }
int Input::GetTouchCount() { return current ? current->state_.touchCount() : 0; }
Touch Input::GetTouch(int index) { return current ? current->state_.touch(index) : Touch{}; }
Vec3 Input::GetAcceleration() { return current ? current->state_.acceleration() : Vec3{0.0f, 0.0f, -1.0f}; }

}  // namespace engine
