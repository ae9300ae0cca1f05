#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/Color.h"
#include "engine/render/LiveList.h"

namespace engine {

class Graphic;
class RectTransform;

enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

// A UI element the player can select with the pointer, keys or a gamepad. It shows its
// state by tinting its target graphic (the Graphic on its own object unless set).
class Selectable : public Component {
 public:
  Selectable() = default;
  Selectable(const Selectable&) = default;

  Color normalColor = colors::white;
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};  // pointer over it
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{1.0f, 0.85f, 0.4f, 1.0f};        // chosen by keys or gamepad
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  RuntimeState<Ref<Graphic>> targetGraphic;  // runtime: a copy takes the Graphic on its own object

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Selectable now: interactable, enabled, active and laid out by a canvas this frame.
  bool IsSelectableNow(uint64_t layoutStamp);

  RectTransform* rectTransform();  // nullptr when the object has none
  void ShowState(SelectionState state);

  // Called by the UI system.
  virtual void OnSubmit() {}
  virtual void OnPointerClick() { OnSubmit(); }
  virtual void OnPointerDrag(const Vec2& /*screenPosition*/) {}
  // A move while selected; true when the element used it (a slider takes left and right).
  virtual bool OnMove(int /*x*/, int /*y*/) { return false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LiveList<Selectable>;
  bool interactable_ = true;
  // Runtime: its slot in the live list and its own RectTransform, once looked up.
  RuntimeState<int, -1> liveIndex_;
  RuntimeState<Ref<RectTransform>> rect_;
};

}  // namespace engine
