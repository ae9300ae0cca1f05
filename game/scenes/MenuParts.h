#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Image;
class Texture;
class Transform;
class UiButton;
}  // namespace engine

// The menus' look, in canvas units of a 1280 x 720 reference screen: dark translucent cards
// with an accent edge, navy buttons whose focus turns amber, white upper-case labels.
namespace MenuParts {

inline constexpr engine::Color kCard{0.05f, 0.07f, 0.12f, 0.94f};
inline constexpr engine::Color kAccent{1.0f, 0.62f, 0.1f, 1.0f};
inline constexpr engine::Color kMuted{0.68f, 0.73f, 0.82f, 1.0f};
inline constexpr engine::Color kWarning{1.0f, 0.45f, 0.3f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.8f, 0.15f, 1.0f};
// Anchors: the middle, the top edge's and the bottom edge's middle of the parent.
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};

// A full-screen veil over what lies below it that also takes the pointer, so nothing under it
// can be clicked or tapped.
engine::Image& Shade(engine::Transform& parent, const engine::Color& color);
// An empty element stretched over its parent: a panel that is shown and hidden as a whole.
engine::GameObject& Panel(engine::Transform& parent, const std::string& name);
// A dark card of `size` with its pivot at the centre, placed at `anchor` + `position`.
engine::GameObject& Card(engine::Transform& parent, const std::string& name, const engine::Vec2& anchor,
                         const engine::Vec2& position, const engine::Vec2& size);
// A label in a box of `size` centred at `anchor` + `position`.
engine::Text& Label(engine::Transform& parent, const std::string& name, const std::string& text,
                    const engine::Vec2& anchor, const engine::Vec2& position, const engine::Vec2& size,
                    float fontSize, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    const engine::Color& color = engine::colors::white);
engine::UiButton& Button(engine::Transform& parent, const std::string& name, const std::string& caption,
                         const engine::Vec2& anchor, const engine::Vec2& position,
                         const engine::Vec2& size = {280.0f, 64.0f}, float fontSize = 28.0f);
// Shows `button`'s focus as an amber ring just outside it instead of a tint, for buttons whose
// own colour means something (a paint swatch, a chosen tab) or is too dark to tint visibly.
void FocusRing(engine::UiButton& button);
// A row of option buttons: a heading at the row's left and buttons of 150 x 52 beside it, each
// placed by its top-left corner at (x, y) from the parent's top-left, with a focus ring.
void OptionHeading(engine::Transform& parent, const std::string& text, float y);
engine::UiButton& OptionButton(engine::Transform& parent, const std::string& caption, float x, float y);
// The caption label of a button made above.
engine::Text& CaptionOf(engine::UiButton& button);
// A track with a fill from the left; returns the fill (fillAmount is the value).
engine::Image& Bar(engine::Transform& parent, const std::string& name, const engine::Vec2& anchor,
                   const engine::Vec2& position, const engine::Vec2& size, const engine::Color& fill);
// A picture of `size` centred at `anchor` + `position`, tinted by `color`.
engine::Image& Picture(engine::Transform& parent, const std::string& name, std::shared_ptr<engine::Texture> texture,
                       const engine::Vec2& anchor, const engine::Vec2& position, const engine::Vec2& size,
                       const engine::Color& color = engine::colors::white);

}  // namespace MenuParts
