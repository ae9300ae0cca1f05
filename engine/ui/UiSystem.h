#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/OverlaySource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiInputReader.h"

namespace engine {

class Graphic;
class Selectable;

// Lays out the canvases, turns each frame's UI input into selection, navigation, presses
// and clicks, and draws the canvases as the renderer's overlay. Its input is what the
// current engine::Input shows (add the UiSystem after the Input, so it reads this frame's
// state) plus anything submitted. Runs headless too (no drawing), so tests drive buttons
// through the real frame loop. One is current at a time.
class UiSystem : public EngineSystem, public OverlaySource {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem* Current();  // nullptr when none exists

  // The screen the canvases fill: the current Window's resolution unless set here.
  void SetScreenSize(const Vec2& size) { screenOverride_ = size; }
  Vec2 screenSize() const;

  // Input for the next BeginFrame; several submissions in one frame add up.
  void Submit(const UiInput& input) { pending_.Merge(input); }

  Selectable* selected() const { return selected_.get(); }
  // The pointer is over a selectable this frame (game touch controls leave such touches to
  // the UI).
  bool pointerOverSelectable() const { return hovered_.get() != nullptr; }
  void SetSelected(Selectable* selectable);
  // Chosen by the first navigation when nothing is selected (else the first in layout order).
  Ref<Selectable> firstSelected;

  // Lays out every canvas now (the frame loop does this at BeginFrame and before drawing).
  void LayOut();
  // What a pointer press at this screen point reaches: the topmost selectable of the last
  // layout whose rectangle holds it, interactable or not (a veil stops the pointer too).
  Selectable* SelectableAt(const Vec2& screenPoint) const { return HitTest(screenPoint); }
  // An image drawn after `selectable` in the last layout, and not part of it, that covers this
  // screen point at least `alpha` opaque; nullptr when the point shows the selectable.
  const Graphic* ImageOver(const Selectable& selectable, const Vec2& screenPoint, float alpha) const;
  // Stamps the elements of the last layout carry (RectTransform::layoutStamp).
  uint64_t layoutStamp() const { return stamp_; }

  void BeginFrame() override;
  void BeforeSceneChange() override;
  void BuildOverlay(OverlayBatch& batch, const Vec2& screenSize) override;

 private:
  void HandlePointer(const UiInput& input);
  void HandleNavigation(const UiInput& input);
  Selectable* HitTest(const Vec2& screenPoint) const;
  Selectable* FindInDirection(Selectable& from, const Vec2& direction);
  Selectable* FirstSelectable();
  void ShowStates();

  Vec2 screenOverride_{0.0f};
  uint64_t stamp_ = 0;
  UiInput pending_;
  UiInputReader reader_;
  Ref<Selectable> selected_;
  Ref<Selectable> pressed_;
  Ref<Selectable> hovered_;
  std::vector<Canvas*> canvases_;
  std::vector<UiElement> graphics_;
  std::vector<Selectable*> selectables_;
  UiSystem* previous_ = nullptr;
};

}  // namespace engine
