/*
 * Assembles UI objects from rectangles, images and texts, and returns references to what it made
 * so that callers can adjust or extend them. Objects are created through the engine under the
 * given parent, while a canvas gets no parent and so starts a tree of its own. Button is built on
 * Element and Label, and Frame on four calls to FrameEdge.
 */
#include "game/scenes/UiParts.h"

#include "engine/core/Objects.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/Strada_ButtonSound.h"

namespace UiParts {

engine::GameObject& Element(engine::Transform& parent, const std::string& name, const engine::Vec2& anchor,
                            const engine::Vec2& pivot, const engine::Vec2& position, const engine::Vec2& size) {
  engine::GameObject* object = engine::CreateObject(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->Place(anchor, position, size);
  // Set after Place, so the caller's pivot is the one that stands.
  rect->pivot = pivot;
  return *object;
}

engine::Text& Label(engine::Transform& parent, const std::string& name, const std::string& text, float fontSize,
                    engine::TextAnchor alignment, const engine::Color& color) {
  engine::GameObject* object = engine::CreateObject(name, &parent);
  object->AddComponent<engine::RectTransform>()->Stretch(4.0f);
  auto* label = object->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = color;
  label->wrap = false;
  // The text lies over its parent, so it must not catch the pointer; otherwise a button's caption
  // would come between the pointer and the button.
  label->raycastTarget = false;
  return *label;
}

engine::Image& Fill(engine::Transform& parent, const std::string& name, const engine::Color& color, float inset) {
  engine::GameObject* object = engine::CreateObject(name, &parent);
  object->AddComponent<engine::RectTransform>()->Stretch(inset);
  auto* image = object->AddComponent<engine::Image>(color);
  image->raycastTarget = false;
  return *image;
}

namespace {

// The edge stretches between its two anchors, and `sizeDelta` is added to that span. With a
// thickness of 4 on a frame 200 wide, the top edge gets {8, 4} and becomes 208 wide and 4 high.
void FrameEdge(engine::Transform& frame, const engine::Vec2& anchorMin, const engine::Vec2& anchorMax,
               const engine::Vec2& pivot, const engine::Vec2& sizeDelta, const engine::Color& color) {
  engine::GameObject* edge = engine::CreateObject("Edge", &frame);
  auto* rect = edge->AddComponent<engine::RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->pivot = pivot;
  rect->sizeDelta = sizeDelta;
  edge->AddComponent<engine::Image>(color)->raycastTarget = false;
}

}  // namespace

engine::GameObject& Frame(engine::Transform& parent, const std::string& name, const engine::Vec2& anchorMin,
                          const engine::Vec2& anchorMax, const engine::Color& color, float thickness) {
  engine::GameObject* object = engine::CreateObject(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  // No extra size, so the frame's rectangle is exactly the span between the anchors and the edges
  // can be laid against it.
  rect->sizeDelta = {0.0f, 0.0f};
  engine::Transform& frame = object->transform();
  const float t = thickness;
  // Top and bottom run over the corners; the sides fill the span between them.
  FrameEdge(frame, {0, 1}, {1, 1}, {0.5f, 0}, {2 * t, t}, color);
  // A pivot at the top of the bar hangs it below the frame's lower border, outside the span.
  FrameEdge(frame, {0, 0}, {1, 0}, {0.5f, 1}, {2 * t, t}, color);
  // Both anchors share one x, so the width is just `t`. The pivot on the bar's right side pushes
  // it out to the left, and the next call mirrors this.
  FrameEdge(frame, {0, 0}, {0, 1}, {1, 0.5f}, {t, 0}, color);
  FrameEdge(frame, {1, 0}, {1, 1}, {0, 0.5f}, {t, 0}, color);
  return *object;
}

engine::UiButton& Button(engine::Transform& parent, const std::string& name, const std::string& caption,
                       const engine::Vec2& position) {
  engine::GameObject& object = Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {300.0f, 64.0f});
  // Unlike the label, this image is left with its default raycast setting, which makes it the
  // surface for the pointer.
  object.AddComponent<engine::Image>(engine::Color(0.92f, 0.93f, 0.96f, 1.0f));
  Label(object.transform(), "Label", caption, 30.0f, engine::TextAnchor::MiddleCenter, engine::Color(0.1f, 0.12f, 0.2f, 1.0f));
  auto* button = object.AddComponent<engine::UiButton>();
  object.AddComponent<Strada_ButtonSound>();
  return *button;
}

engine::GameObject& Canvas(const std::string& name, int sortingOrder) {
  engine::GameObject* root = engine::CreateObject(name);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->referenceResolution = {1280.0f, 720.0f};
  // Weighs width and height equally. A 1920 x 1080 screen is 1.5 times the reference on both axes,
  // so the weight matters only for other aspect ratios.
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = sortingOrder;
  return *root;
}

}  // namespace UiParts
