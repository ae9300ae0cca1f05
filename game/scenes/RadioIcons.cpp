/*
 * Draws a station's badge pixel by pixel. Make picks a row of the station table, then evaluates
 * two signed distances per pixel, one for the round disc and one for the sign's function. Each
 * distance becomes a coverage from 0 to 1: the sign's blends the disc colour towards white, the
 * disc's becomes alpha, so both edges come out smooth without supersampling.
 */
#include "game/scenes/RadioIcons.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Signed distances in the badge's own units (-1..1, y up); inside is negative.
float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
float Box(Vec2 p, Vec2 c, Vec2 half) {
  const Vec2 d = glm::abs(p - c) - half;
  return glm::length(glm::max(d, Vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
// The projection onto a-b is clamped to the ends, which rounds them off; a and b must differ, or
// the division is 0/0.
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

float Sun(Vec2 p) {
  float d = std::max(Circle(p, {0.0f, -0.1f}, 0.42f), -p.y - 0.1f);  // half a sun on the horizon
  for (float y : {-0.22f, -0.36f}) d = std::min(d, Box(p, {0.0f, y}, {0.55f, 0.035f}));
  return d;
}
// The max with a negated distance subtracts the second circle, leaving a crescent.
float Moon(Vec2 p) { return std::max(Circle(p, {-0.05f, 0.0f}, 0.48f), -Circle(p, {0.2f, 0.15f}, 0.4f)); }
float Wave(Vec2 p) {
  float d = 1e9f;
  for (float row : {0.22f, -0.12f}) {
    const float y = row + 0.12f * std::sin(p.x * 6.0f);
    d = std::min(d, std::max(std::fabs(p.y - y) - 0.07f, std::fabs(p.x) - 0.6f));
  }
  return d;
}
float Bolt(Vec2 p) {
  return std::min({Segment(p, {0.2f, 0.6f}, {-0.15f, 0.0f}, 0.08f), Segment(p, {-0.15f, 0.0f}, {0.15f, 0.0f}, 0.08f),
                   Segment(p, {0.15f, 0.0f}, {-0.2f, -0.6f}, 0.08f)});
}

struct Station {
  Vec3 disc;
  float (*sign)(Vec2);
};
const std::array<Station, 4> kStations{{
    {{0.95f, 0.45f, 0.25f}, &Sun},
    {{0.2f, 0.25f, 0.6f}, &Moon},
    {{0.15f, 0.6f, 0.75f}, &Wave},
    {{0.75f, 0.15f, 0.3f}, &Bolt},
}};

}  // namespace

std::shared_ptr<engine::Texture> RadioIcons::Make(int station) {
  // Any small index lands in the table: 5 gives row 1, and so does -1.
  const Station& s = kStations[static_cast<size_t>(std::abs(station) % static_cast<int>(kStations.size()))];
  auto texture = std::make_shared<engine::Texture>(kSize, kSize);
  std::vector<uint8_t>& px = texture->pixels();
  const float pixel = 2.0f / kSize;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Row 0 is the bottom of the picture on screen.
      const Vec2 p{(x + 0.5f) * pixel - 1.0f, (y + 0.5f) * pixel - 1.0f};
      const float disc = Circle(p, {0.0f, 0.0f}, 0.94f);
      const float sign = s.sign(p);
      // One pixel is 2/64 = 0.03125 units. A centre right on the edge gets 0.5, and one half a
      // pixel inside gets 1.
      const float discCover = std::clamp(0.5f - disc / pixel, 0.0f, 1.0f);
      const float signCover = std::clamp(0.5f - sign / pixel, 0.0f, 1.0f);
      const Vec3 color = glm::mix(s.disc, Vec3(1.0f), signCover);
      uint8_t* out = &px[static_cast<size_t>((y * kSize + x) * 4)];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(std::lround(color[c] * 255.0f));
      out[3] = static_cast<uint8_t>(std::lround(discCover * 255.0f));
    }
  }
  return texture;
}
