/*
 * Computes the scale for a screen size, then gives each collected element its rectangle and passes
 * on the enabled graphics and selectables. CollectElements caches component pointers in a flat
 * list that later layouts reuse while the hierarchy stamp stays the same.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

float Canvas::ScaleFor(const Vec2& screenSize) const {
  // The floor keeps Layout's division by the scale away from zero and negative values.
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
    return 1.0f;
  }
  // Example: 2560x720 against 1280x720 gives logs 1 and 0; match 0.5 gives 2^0.5, about 1.41.
  const float logWidth = std::log2(screenSize.x / referenceResolution.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Layout(const Vec2& screenSize, uint64_t stamp, std::vector<UiElement>& graphics,
                    std::vector<Selectable*>& selectables) {
  const float scale = ScaleFor(screenSize);
  scale_ = scale;
  rect_ = {Vec2(0.0f), screenSize / scale};
  UiTransform toScreen;
  toScreen.scale = Vec2(scale);
  if (collectedAt_ != gameObject().hierarchyStamp()) CollectElements();
  if (RectTransform* own = ownRect_) {
    // The canvas object's own rectangle is the whole screen.
    own->Stretch();
    own->Layout(rect_, toScreen, stamp);
  }
  // Parents precede their children in the list, so a parent's rectangle is already from this pass
  // when a child reads it.
  for (const Element& e : elements_) {
    e.rect->Layout(e.parent ? e.parent->rect() : rect_, e.parent ? e.parent->toScreen() : toScreen, stamp);
    // Enabled flags are read at each layout because the cached list ignores them.
    if (e.graphic && e.graphic->enabled()) graphics.push_back({e.graphic, e.rect});
    if (e.selectable && e.selectable->enabled()) selectables.push_back(e.selectable);
  }
}

void Canvas::CollectElements() {
  collectedAt_ = gameObject().hierarchyStamp();
  ownRect_ = gameObject().GetComponent<RectTransform>();
  elements_.clear();
  CollectBelow(transform(), nullptr);
}

void Canvas::CollectBelow(const Transform& parent, const RectTransform* parentRect) {
  for (Transform* child : parent.children()) {
    GameObject& object = child->gameObject();
    if (!object.activeSelf() || object.GetComponent<Canvas>()) continue;
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) {
      // An object without a RectTransform adds no element; its children attach to the nearest
      // rectangle above.
      CollectBelow(*child, parentRect);
      continue;
    }
    elements_.push_back({rt, parentRect, object.GetComponent<Graphic>(), object.GetComponent<Selectable>()});
    CollectBelow(*child, rt);
  }
}

void Canvas::OnEnable() { LiveList<Canvas>::Of().Add(*this); }
void Canvas::OnDisable() { LiveList<Canvas>::Of().Remove(*this); }

}  // namespace engine
