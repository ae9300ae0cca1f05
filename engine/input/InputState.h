#pragma once
#include <array>
#include <bitset>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputTypes.h"
#include "engine/input/Key.h"

namespace engine {

// What the game sees of the input devices in the current frame: held states, the edges of
// this frame (went down, went up), axes, mouse, touches and tilt. Fed only through Apply.
class InputState {
 public:
  // Starts a frame: clears last frame's edges and retires touches that ended.
  void BeginFrame();
  void Apply(const InputEvent& event);

  bool held(Key key) const { return held_[Index(key)]; }
  bool wentDown(Key key) const { return down_[Index(key)]; }
  bool wentUp(Key key) const { return up_[Index(key)]; }

  // Keys (arrows and WASD) or the strongest of gamepad and script, raw in -1..1.
  float axis(Axis axis) const;
  // The strongest of gamepad and script alone, raw in -1..1: the stick without the keys.
  float analogAxis(Axis axis) const;

  bool buttonHeld(Button button) const;
  bool buttonDown(Button button) const;
  bool buttonUp(Button button) const;

  bool mouseHeld(int button) const { return ValidMouse(button) && mouse_[button].held; }
  bool mouseDown(int button) const { return ValidMouse(button) && mouse_[button].down; }
  bool mouseUp(int button) const { return ValidMouse(button) && mouse_[button].up; }
  Vec2 mousePosition() const { return mousePosition_; }

  // Real touches; without any, the primary mouse button stands in for one finger.
  int touchCount() const;
  Touch touch(int index) const;  // index in [0, touchCount()); otherwise a default touch

  // Gravity as the device feels it, in g; (0, 0, -1) lying flat when no sensor exists.
  Vec3 acceleration() const { return acceleration_; }

 private:
  struct Edges {
    bool held = false;
    bool down = false;
    bool up = false;
  };

  static size_t Index(Key key) { return static_cast<size_t>(key) % kKeyCount; }
  static bool ValidMouse(int button) { return button >= 0 && button < kMouseButtonCount; }
  static void Press(Edges& edges);
  static void Release(Edges& edges);
  void PressKey(Key key);
  void ReleaseKey(Key key);
  void ReleaseAll();
  float KeyAxis(Axis axis) const;
  void BeginTouch(int id, Vec2 position);
  void MoveTouch(int id, Vec2 position);
  void EndTouch(int id, Vec2 position, TouchPhase phase);
  Touch* FindTouch(int id);
  Touch MouseTouch() const;
  void RetireEndedTouches();

  std::bitset<kKeyCount> held_;
  std::bitset<kKeyCount> down_;
  std::bitset<kKeyCount> up_;
  std::array<Edges, kMouseButtonCount> mouse_{};
  std::array<Edges, kButtonCount> buttons_{};  // gamepad and scripted presses
  std::array<std::array<float, kAxisSourceCount>, kAxisCount> axisSources_{};
  Vec2 mousePosition_{0.0f};
  Vec2 previousMousePosition_{0.0f};
  std::array<Touch, kMaxTouches> touches_{};
  std::array<bool, kMaxTouches> endNextFrame_{};  // a tap that began and ended in one frame
  int touchCount_ = 0;
  Vec3 acceleration_{0.0f, 0.0f, -1.0f};
};

}  // namespace engine
