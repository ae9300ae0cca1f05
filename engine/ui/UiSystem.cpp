/*
 * Each frame lays the canvases out into flat lists of graphics and selectables, then runs the
 * merged device and submitted input through pointer handling, navigation and state display, in
 * that order. The lists hold raw pointers and are refilled by each layout, whose stamp lets a hit
 * test pass over rectangles that layout did not reach. Selection, press and hover last between
 * frames, so they are held as Refs.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Window.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
UiSystem* current = nullptr;
}

// The system that was current is kept as a raw pointer for the destructor to restore, so nested
// systems must be destroyed newest first.
UiSystem::UiSystem() : previous_(current) {
  current = this;
  canvases_.reserve(16);
  graphics_.reserve(256);
  selectables_.reserve(64);
}

UiSystem::~UiSystem() {
  if (current == this) current = previous_;
}

UiSystem* UiSystem::Current() { return current; }

Vec2 UiSystem::screenSize() const {
  // Both sides must be positive for the override to count; the fixed size at the end serves runs
  // without a window.
  if (screenOverride_.x > 0.0f && screenOverride_.y > 0.0f) return screenOverride_;
  if (const Window* window = Window::Current()) return window->size();
  return {1280.0f, 720.0f};
}

void UiSystem::SetSelected(Selectable* selectable) { selected_ = selectable; }

void UiSystem::LayOut() {
  ++stamp_;
  const Vec2 screen = screenSize();
  const auto live = LiveList<Canvas>::Of().items();
  canvases_.assign(live.begin(), live.end());
  // Insertion sort: stable like the order canvases went live, and free of allocation.
  for (size_t i = 1; i < canvases_.size(); ++i) {
    // The strict comparison keeps equal orders in place: 0, 2, 1 takes one swap to become 0, 1, 2.
    for (size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j) {
      std::swap(canvases_[j - 1], canvases_[j]);
    }
  }
  graphics_.clear();
  selectables_.clear();
  for (Canvas* canvas : canvases_) canvas->Layout(screen, stamp_, graphics_, selectables_);
}

void UiSystem::BeginFrame() {
  LayOut();
  UiInput input;
  if (const Input* device = Input::Current()) input = reader_.Read(*device, Window::Current());
  // Submitted input goes in second, so its pointer and moves win over the device's; clearing it
  // afterwards makes a submission act for one frame.
  input.Merge(pending_);
  pending_ = {};
  if (Selectable* s = selected_.get(); s && !s->isActiveAndEnabled()) selected_.reset();
  HandlePointer(input);
  HandleNavigation(input);
  ShowStates();
}

void UiSystem::BeforeSceneChange() {
  selected_.reset();
  pressed_.reset();
  hovered_.reset();
  firstSelected.reset();
}

Selectable* UiSystem::HitTest(const Vec2& p) const {
  // Canvases were laid out by rising sortingOrder, so the backward walk meets the front canvas
  // first.
  for (auto it = selectables_.rbegin(); it != selectables_.rend(); ++it) {
    Selectable* s = *it;
    RectTransform* rt = s->rectTransform();
    if (rt && rt->layoutStamp() == stamp_ && rt->screenRect().Contains(p)) return s;
  }
  return nullptr;
}

const Graphic* UiSystem::ImageOver(const Selectable& selectable, const Vec2& point, float alpha) const {
  const Transform& own = selectable.transform();
  bool after = false;
  for (const UiElement& element : graphics_) {
    const Transform& at = element.graphic->transform();
    if (&at == &own) {
      after = true;
      continue;
    }
    // What precedes the selectable's own entry is drawn under it, and its children belong to it.
    // If it has no graphic in the list, nothing counts as after it and the result is nullptr.
    if (!after || at.IsChildOf(own) || !dynamic_cast<const Image*>(element.graphic)) continue;
    if (element.graphic->drawColor().a >= alpha && element.rect->screenRect().Contains(point)) return element.graphic;
  }
  return nullptr;
}

void UiSystem::HandlePointer(const UiInput& input) {
  if (!input.hasPointer) return;
  Selectable* hit = HitTest(input.pointerPosition);
  hovered_ = hit;
  if (input.pointerDown && hit && hit->IsSelectableNow(stamp_)) {
    pressed_ = hit;
    selected_ = hit;
  }
  Selectable* pressed = pressed_.get();
  if (pressed && (input.pointerHeld || input.pointerDown)) pressed->OnPointerDrag(input.pointerPosition);
  if (input.pointerUp) {
    // A click needs the release over the selectable that took the press. The press is handled
    // first, so down and up in one frame still click.
    if (pressed && hit == pressed && pressed->IsSelectableNow(stamp_)) pressed->OnPointerClick();
    pressed_.reset();
  }
}

void UiSystem::HandleNavigation(const UiInput& input) {
  if (input.moveX != 0 || input.moveY != 0) {
    Selectable* from = selected_.get();
    if (!from || !from->IsSelectableNow(stamp_)) {
      // With no usable selection, the move is spent on choosing one and does not step further.
      selected_ = FirstSelectable();
    } else if (!from->OnMove(input.moveX, input.moveY)) {
      if (Selectable* next = FindInDirection(*from, Vec2(static_cast<float>(input.moveX), static_cast<float>(input.moveY)))) {
        selected_ = next;
      }
    }
  }
  // Submit follows the move, so both in one frame act on the newly selected item.
  if (input.submit) {
    if (Selectable* s = selected_.get(); s && s->IsSelectableNow(stamp_)) s->OnSubmit();
  }
}

Selectable* UiSystem::FirstSelectable() {
  if (Selectable* first = firstSelected.get(); first && first->IsSelectableNow(stamp_)) return first;
  for (Selectable* s : selectables_) {
    if (s->IsSelectableNow(stamp_)) return s;
  }
  return nullptr;
}

// The candidate most in the direction and nearest: the largest dot(direction, offset)
// divided by the squared distance.
Selectable* UiSystem::FindInDirection(Selectable& from, const Vec2& direction) {
  const Vec2 origin = from.rectTransform()->screenRect().center();
  const Vec2 dir = glm::normalize(direction);
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* s : selectables_) {
    if (s == &from || !s->IsSelectableNow(stamp_)) continue;
    const Vec2 offset = s->rectTransform()->screenRect().center() - origin;
    const float along = glm::dot(dir, offset);
    if (along <= 0.0f) continue;
    // Moving right, an offset of (200, 0) scores 200 / 40000 = 0.005 and (100, 50) scores 100 /
    // 12500 = 0.008, so the nearer one wins. The check above also keeps a zero distance out of the
    // division.
    const float score = along / glm::dot(offset, offset);
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

void UiSystem::ShowStates() {
  const Selectable* selected = selected_.get();
  const Selectable* pressed = pressed_.get();
  const Selectable* hovered = hovered_.get();
  for (Selectable* s : selectables_) {
    SelectionState state = SelectionState::Normal;
    if (!s->interactable()) {
      // A press also selects, so Pressed has to be tested before Selected; dragging off the
      // pressed item shows it as Selected.
      state = SelectionState::Disabled;
    } else if (s == pressed && s == hovered) {
      state = SelectionState::Pressed;
    } else if (s == selected) {
      state = SelectionState::Selected;
    } else if (s == hovered) {
      state = SelectionState::Highlighted;
    }
    s->ShowState(state);
  }
}

void UiSystem::BuildOverlay(OverlayBatch& batch, const Vec2&) {
  // Elements may have moved or gone since BeginFrame, so the raw pointers are gathered afresh
  // before drawing.
  LayOut();
  for (const UiElement& element : graphics_) element.graphic->Draw(batch, *element.rect, element.rect->toScreen().scale.y);
}

}  // namespace engine
