#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"

namespace engine {
class UiButton;
class GameObject;
class Image;
class Transform;
}  // namespace engine

// Small builders for the screen-space UI of the scenes: rectangles, labels, panels, bars
// and buttons, placed in canvas units of a 1280 x 720 reference screen.
namespace UiParts {

// An element of `size` whose `pivot` sits at `anchor` of its parent plus `position`.
engine::GameObject& Element(engine::Transform& parent, const std::string& name, const engine::Vec2& anchor,
                            const engine::Vec2& pivot, const engine::Vec2& position, const engine::Vec2& size);
// A text stretched over its parent.
engine::Text& Label(engine::Transform& parent, const std::string& name, const std::string& text, float fontSize,
                    engine::TextAnchor alignment, const engine::Color& color = engine::colors::white);
// A plain rectangle stretched over its parent with `inset` units free on each side.
engine::Image& Fill(engine::Transform& parent, const std::string& name, const engine::Color& color, float inset = 0.0f);
// A border `thickness` units wide drawn just outside the span from `anchorMin` to
// `anchorMax` of its parent, leaving the inside uncovered.
engine::GameObject& Frame(engine::Transform& parent, const std::string& name, const engine::Vec2& anchorMin,
                          const engine::Vec2& anchorMax, const engine::Color& color, float thickness);
// A button that clicks when pressed.
engine::UiButton& Button(engine::Transform& parent, const std::string& name, const std::string& caption,
                       const engine::Vec2& position);
// A full-screen canvas drawn above canvases of a lower order.
engine::GameObject& Canvas(const std::string& name, int sortingOrder);

}  // namespace UiParts
