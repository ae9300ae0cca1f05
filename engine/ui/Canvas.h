#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/LiveList.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;
class Selectable;

enum class CanvasScaleMode : uint8_t {
  ConstantPixelSize,    // one canvas unit is `scaleFactor` screen pixels
  ScaleWithScreenSize,  // the layout is made for referenceResolution and scaled to the screen
};

// An element laid out in the last pass, in drawing order.
struct UiElement {
  Graphic* graphic;
  const RectTransform* rect;
};

// Root of a screen-space UI: the elements below its object, laid out over the whole screen
// in canvas units and drawn in hierarchy order (children over parents). Canvases draw by
// sortingOrder, lowest first. A Canvas below another one lays out its own subtree.
class Canvas : public Component {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = default;

  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1280.0f, 720.0f};
  // 0 scales with the screen width, 1 with its height, in between a blend of the two
  // (geometric, so a screen twice as wide and half as high keeps scale 1 at 0.5).
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;
  int sortingOrder = 0;

  // Screen pixels per canvas unit on a screen of this size.
  float ScaleFor(const Vec2& screenSize) const;

  // Lays out every active element and collects the enabled graphics and selectables. The walk
  // that finds the elements is redone only when its hierarchy changed (hierarchyStamp); otherwise
  // only their rectangles are computed again, as animations move them.
  void Layout(const Vec2& screenSize, uint64_t stamp, std::vector<UiElement>& graphics,
              std::vector<Selectable*>& selectables);
  float scale() const { return scale_; }            // from the last layout
  const Rect& canvasRect() const { return rect_; }  // in canvas units

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LiveList<Canvas>;
  // An element below the canvas, in drawing order, with the nearest element above it.
  struct Element {
    RectTransform* rect;
    const RectTransform* parent;  // nullptr: laid out in the canvas itself
    Graphic* graphic;
    Selectable* selectable;
  };
  void CollectElements();
  void CollectBelow(const Transform& parent, const RectTransform* parentRect);
  // Runtime: its slot in the live list, the elements found and the last layout.
  RuntimeState<int, -1> liveIndex_;
  RuntimeState<std::vector<Element>> elements_;
  RuntimeState<RectTransform*> ownRect_;
  RuntimeState<uint64_t, ~uint64_t{0}> collectedAt_;  // hierarchy stamp the elements were found at
  RuntimeState<float, 1> scale_;  // an int start value: clang 14 takes no float template argument
  RuntimeState<Rect> rect_;
};

}  // namespace engine
