/*
 * Links a control to its graphic and rectangle, tells whether it can be selected, and shows a
 * state as a tint. It is in the live list between OnEnable and OnDisable.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
  // A graphic assigned before Awake is kept.
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

RectTransform* Selectable::rectTransform() {
  // The lookup is cached once it succeeds; while it finds nothing, each call tries again.
  if (!rect_) rect_ = gameObject().GetComponent<RectTransform>();
  return rect_.get();
}

bool Selectable::IsSelectableNow(uint64_t layoutStamp) {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  const RectTransform* rt = rectTransform();
  // A different stamp means the layout the caller asks about did not reach this element, so its
  // screen rectangle may be out of date.
  return rt && rt->layoutStamp() == layoutStamp;
}

void Selectable::ShowState(SelectionState state) {
  Graphic* graphic = targetGraphic.get();
  if (!graphic) return;
  switch (state) {
    case SelectionState::Normal:
      graphic->SetTint(normalColor);
      break;
    case SelectionState::Highlighted:
      graphic->SetTint(highlightedColor);
      break;
    case SelectionState::Pressed:
      graphic->SetTint(pressedColor);
      break;
    case SelectionState::Selected:
      graphic->SetTint(selectedColor);
      break;
    case SelectionState::Disabled:
      graphic->SetTint(disabledColor);
      break;
  }
}

void Selectable::OnEnable() {
  rectTransform();
  LiveList<Selectable>::Of().Add(*this);
}

void Selectable::OnDisable() { LiveList<Selectable>::Of().Remove(*this); }

}  // namespace engine
