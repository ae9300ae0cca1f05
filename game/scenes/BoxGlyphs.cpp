/*
 * Spells short signs by adding boxes to a model that the caller owns. Text spaces the characters
 * along x, Glyph picks the boxes for one character, and Segment places one bar of a digit. All
 * sizes except the fixed depth of 0.2 scale with the height.
 */
#include "game/scenes/BoxGlyphs.h"

#include <array>

#include "game/scenes/LowPolyModel.h"

namespace {

using engine::Vec3;

// Segments a (top), b, c (right, top to bottom), d (bottom), e, f (left, bottom to top), g (middle).
constexpr std::array<const char*, 10> kDigitSegments{"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};

void Segment(LowPolyModel& m, char s, const Vec3& c, float h, const engine::Color& color) {
  const float w = 0.6f * h, t = 0.14f * h, depth = 0.2f;
  // Offsets of the upright bars from the glyph's centre: at height 1 they are 0.23 sideways and
  // 0.215 up or down. Each upright is 0.5 tall, so it overlaps the horizontal bars and leaves no
  // gap at the corners.
  const float halfW = 0.5f * (w - t), quarterH = 0.25f * h - 0.25f * t;
  switch (s) {
    case 'a': m.AddBox({w, t, depth}, c + Vec3(0, 0.5f * (h - t), 0), color); break;
    case 'g': m.AddBox({w, t, depth}, c, color); break;
    case 'd': m.AddBox({w, t, depth}, c - Vec3(0, 0.5f * (h - t), 0), color); break;
    case 'b': m.AddBox({t, 0.5f * h, depth}, c + Vec3(halfW, quarterH, 0), color); break;
    case 'c': m.AddBox({t, 0.5f * h, depth}, c + Vec3(halfW, -quarterH, 0), color); break;
    case 'e': m.AddBox({t, 0.5f * h, depth}, c + Vec3(-halfW, -quarterH, 0), color); break;
    case 'f': m.AddBox({t, 0.5f * h, depth}, c + Vec3(-halfW, quarterH, 0), color); break;
    default: break;
  }
}

// A character outside the supported set adds no boxes but still takes up its advance in Text, so
// it reads as a space.
void Glyph(LowPolyModel& m, char glyph, const Vec3& c, float h, const engine::Color& color) {
  const float t = 0.14f * h;
  if (glyph >= '0' && glyph <= '9') {
    for (const char* s = kDigitSegments[static_cast<size_t>(glyph - '0')]; *s; ++s) Segment(m, *s, c, h, color);
  } else if (glyph == '+') {
    m.AddBox({0.6f * h, t, 0.2f}, c, color);
    m.AddBox({t, 0.6f * h, 0.2f}, c, color);
  } else if (glyph == 'x') {
    // Two bars crossed at 45 degrees, lowered so that the sign's foot comes close to that of the
    // digits.
    for (float roll : {45.0f, -45.0f}) m.AddBox({0.7f * h, t, 0.2f}, c - Vec3(0, 0.15f * h, 0), color, engine::EulerDegrees(0, 0, roll));
  }
}

}  // namespace

namespace BoxGlyphs {

void Text(LowPolyModel& model, std::string_view text, const Vec3& centre, float height, const engine::Color& color) {
  const float advance = 0.8f * height;
  // Centre of the first glyph: three characters at height 1 start 0.8 left of the centre and end
  // 0.8 right of it. Empty text adds nothing, as the loop never runs.
  float x = centre.x - 0.5f * advance * static_cast<float>(text.size() - 1);
  for (char glyph : text) {
    Glyph(model, glyph, {x, centre.y, centre.z}, height, color);
    x += advance;
  }
}

}  // namespace BoxGlyphs
