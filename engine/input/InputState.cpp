/*
 * Turns input events into the state that game code reads during one frame. BeginFrame must run
 * before the frame's Apply calls, because it clears the edges that Apply sets; held states and
 * axis values carry over. Edges are set only when a held state really changes, so repeated presses
 * do nothing. Live touches fill the first touchCount_ slots, and endNextFrame_ runs parallel to
 * them.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct AxisKeys {
  Key positive[2];
  Key negative[2];
};

// Indexed by the Axis value, so the rows must keep the order of the enum.
constexpr AxisKeys kAxisKeys[kAxisCount] = {
    {{Key::RightArrow, Key::D}, {Key::LeftArrow, Key::A}},  // Horizontal
    {{Key::UpArrow, Key::W}, {Key::DownArrow, Key::S}},     // Vertical
};

constexpr Key kButtonKeys[kButtonCount] = {Key::Escape, Key::Return};  // Cancel, Submit

}  // namespace

void InputState::BeginFrame() {
  down_.reset();
  up_.reset();
  for (Edges& m : mouse_) m.down = m.up = false;
  for (Edges& b : buttons_) b.down = b.up = false;
  // Saved before this frame's events move the mouse, so MouseTouch can report the whole frame's
  // movement as its delta.
  previousMousePosition_ = mousePosition_;
  RetireEndedTouches();
}

void InputState::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  const Vec2 position{e.value.x, e.value.y};
  switch (e.type) {
    case T::KeyDown: PressKey(e.key); break;
    case T::KeyUp: ReleaseKey(e.key); break;
    case T::MouseDown:
      mousePosition_ = position;
      if (ValidMouse(e.index)) Press(mouse_[e.index]);
      break;
    case T::MouseUp:
      mousePosition_ = position;
      if (ValidMouse(e.index)) Release(mouse_[e.index]);
      break;
    case T::MouseMove: mousePosition_ = position; break;
    case T::TouchBegin: BeginTouch(e.index, position); break;
    case T::TouchMove: MoveTouch(e.index, position); break;
    case T::TouchEnd: EndTouch(e.index, position, TouchPhase::Ended); break;
    case T::TouchCancel: EndTouch(e.index, position, TouchPhase::Canceled); break;
    case T::AxisValue:
      // Axis::Unknown has the value 2, equal to kAxisCount, so it is dropped here rather than
      // written past the array.
      if (e.index >= 0 && e.index < kAxisCount && e.source >= 0 && e.source < kAxisSourceCount) {
        axisSources_[e.index][e.source] = std::clamp(e.value.x, -1.0f, 1.0f);
      }
      break;
    case T::ButtonDown:
      if (e.index >= 0 && e.index < kButtonCount) Press(buttons_[e.index]);
      break;
    case T::ButtonUp:
      if (e.index >= 0 && e.index < kButtonCount) Release(buttons_[e.index]);
      break;
    case T::Tilt: acceleration_ = e.value; break;
    case T::ReleaseAll: ReleaseAll(); break;
    case T::Focus: break;  // Input tells the engine; nothing is held
  }
}

// A press and release within one frame leave held false but both down and up true, so a quick
// click is not lost.
void InputState::Press(Edges& edges) {
  if (edges.held) return;
  edges.held = true;
  edges.down = true;
}

void InputState::Release(Edges& edges) {
  if (!edges.held) return;
  edges.held = false;
  edges.up = true;
}

void InputState::PressKey(Key key) {
  const size_t i = Index(key);
  if (key == Key::None || held_[i]) return;
  held_[i] = true;
  down_[i] = true;
}

void InputState::ReleaseKey(Key key) {
  const size_t i = Index(key);
  if (!held_[i]) return;
  held_[i] = false;
  up_[i] = true;
}

void InputState::ReleaseAll() {
  // Merged before held_ is cleared, and with |= so that releases already seen this frame are kept.
  up_ |= held_;
  held_.reset();
  for (Edges& m : mouse_) Release(m);
  for (Edges& b : buttons_) Release(b);
  // Only the gamepad's value is zeroed; a script's axis keeps its value until the script changes
  // it.
  for (auto& sources : axisSources_) sources[static_cast<int>(AxisSource::Gamepad)] = 0.0f;
  for (int i = 0; i < touchCount_; ++i) {
    if (touches_[i].phase == TouchPhase::Began) {
      endNextFrame_[i] = true;
    } else {
      touches_[i].phase = TouchPhase::Canceled;
    }
  }
}

// Opposite keys cancel: A and D together give 0. Callers must turn away Axis::Unknown first, as it
// has no row in the table.
float InputState::KeyAxis(Axis axis) const {
  const AxisKeys& keys = kAxisKeys[static_cast<int>(axis)];
  const bool positive = held(keys.positive[0]) || held(keys.positive[1]);
  const bool negative = held(keys.negative[0]) || held(keys.negative[1]);
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// With D held the keys give 1: a stick at -0.5 is weaker and the result stays 1, while a stick at
// -1 ties and gives -1. With A and D both held the keys give 0, so even a slight tilt of the stick
// counts.
float InputState::axis(Axis axis) const {
  if (axis == Axis::Unknown) return 0.0f;
  const float keys = KeyAxis(axis);
  const float analog = analogAxis(axis);
  // A stick or script as strong as the keys wins, so a key on one side and the stick
  // pushed fully the other way read as opposing intents rather than the key alone.
  return analog != 0.0f && std::fabs(analog) >= std::fabs(keys) ? analog : keys;
}

float InputState::analogAxis(Axis axis) const {
  if (axis == Axis::Unknown) return 0.0f;
  float value = 0.0f;
  for (float source : axisSources_[static_cast<int>(axis)]) {
    // On equal magnitude the later source wins, so gamepad 1 against script -1 reads -1.
    if (std::fabs(source) >= std::fabs(value)) value = source;
  }
  return value;
}

bool InputState::buttonHeld(Button button) const {
  if (button == Button::Unknown) return false;
  const int i = static_cast<int>(button);
  return buttons_[i].held || held(kButtonKeys[i]);
}

bool InputState::buttonDown(Button button) const {
  if (button == Button::Unknown) return false;
  const int i = static_cast<int>(button);
  return buttons_[i].down || wentDown(kButtonKeys[i]);
}

bool InputState::buttonUp(Button button) const {
  if (button == Button::Unknown) return false;
  const int i = static_cast<int>(button);
  return buttons_[i].up || wentUp(kButtonKeys[i]);
}

Touch* InputState::FindTouch(int id) {
  for (int i = 0; i < touchCount_; ++i) {
    if (touches_[i].fingerId == id) return &touches_[i];
  }
  return nullptr;
}

void InputState::BeginTouch(int id, Vec2 position) {
  // A finger beyond the limit is ignored for its whole life, since its later moves and end find no
  // touch.
  if (FindTouch(id) || touchCount_ == kMaxTouches) return;
  // The slot may hold an old flag: when slot 1 moves down to slot 0 in RetireEndedTouches, the
  // flag of slot 1 is not cleared there.
  endNextFrame_[touchCount_] = false;
  touches_[touchCount_++] = Touch{id, position, Vec2{0.0f}, TouchPhase::Began};
}

void InputState::MoveTouch(int id, Vec2 position) {
  Touch* t = FindTouch(id);
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
  // Summed over the frame: moves from x 10 to 14 and then to 20 add 4 and 6, giving a delta of 10.
  t->deltaPosition += position - t->position;
  t->position = position;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputState::EndTouch(int id, Vec2 position, TouchPhase phase) {
  Touch* t = FindTouch(id);
  if (!t) return;
  // A cancel event carries no position, so the touch keeps its last one.
  if (phase == TouchPhase::Ended) {
    t->deltaPosition += position - t->position;
    t->position = position;
  }
  // Keep Began visible for the frame it happened in; the end shows next frame.
  if (t->phase == TouchPhase::Began) {
    endNextFrame_[static_cast<size_t>(t - touches_.data())] = true;
  } else {
    t->phase = phase;
  }
}

// Packs the surviving touches to the front in their order. kept never passes i, so no slot is
// overwritten before it is read. A tap that begins and ends in frame 5 shows Began in 5, Ended in
// 6, and is gone in 7.
void InputState::RetireEndedTouches() {
  int kept = 0;
  for (int i = 0; i < touchCount_; ++i) {
    Touch t = touches_[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    if (endNextFrame_[i]) {
      t.phase = TouchPhase::Ended;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    t.deltaPosition = Vec2{0.0f};
    endNextFrame_[kept] = false;
    touches_[kept++] = t;
  }
  touchCount_ = kept;
}

int InputState::touchCount() const {
  if (touchCount_ > 0) return touchCount_;
  const Edges& primary = mouse_[0];
  // The release frame still counts as a touch, so that its Ended phase can be seen.
  return primary.held || primary.up ? 1 : 0;
}

Touch InputState::touch(int index) const {
  if (index < 0 || index >= touchCount()) return Touch{};
  return touchCount_ > 0 ? touches_[index] : MouseTouch();
}

Touch InputState::MouseTouch() const {
  const Edges& primary = mouse_[0];
  Touch t{0, mousePosition_, mousePosition_ - previousMousePosition_, TouchPhase::Stationary};
  // Down is tested before up, so a click that starts and finishes in one frame reads as Began.
  if (primary.down) {
    t.phase = TouchPhase::Began;
  } else if (primary.up) {
    t.phase = TouchPhase::Ended;
  } else if (t.deltaPosition != Vec2{0.0f}) {
    t.phase = TouchPhase::Moved;
  }
  return t;
}

}  // namespace engine
