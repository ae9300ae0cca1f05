/*
 * Folds a later input into an earlier one: presses accumulate, while a nonzero move or a present
 * pointer replaces what was there.
 */
#include "engine/ui/UiInput.h"

namespace engine {

void UiInput::Merge(const UiInput& later) {
  if (later.hasPointer) {
    hasPointer = true;
    pointerPosition = later.pointerPosition;
    pointerHeld = later.pointerHeld;
  }
  pointerDown = pointerDown || later.pointerDown;
  pointerUp = pointerUp || later.pointerUp;
  if (later.moveX != 0) moveX = later.moveX;
  if (later.moveY != 0) moveY = later.moveY;
  submit = submit || later.submit;
}

}  // namespace engine
