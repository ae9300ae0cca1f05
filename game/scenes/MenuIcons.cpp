/*
 * Draws icons from formulas instead of image files. Each icon is a yes or no test on a point,
 * which Paint samples several times in each pixel to get a smooth edge. Cached keeps the result in
 * a static of the icon's function, so the first request does the painting and later ones share
 * that texture. Changing the returned texture therefore changes it for every user.
 */
#include "game/scenes/MenuIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Texture.h"

namespace MenuIcons {

namespace {

constexpr int kSize = 96;
constexpr int kSamples = 4;  // per axis, for smooth edges

// Paints the shape where `inside(x, y)` holds, x and y in [-1, 1] with y up; the coverage
// of each pixel is its alpha.
std::shared_ptr<engine::Texture> Paint(const std::function<bool(float, float)>& inside) {
  auto texture = std::make_shared<engine::Texture>(kSize, kSize);
  std::vector<uint8_t>& pixels = texture->pixels();
  for (int row = 0; row < kSize; ++row) {
    for (int column = 0; column < kSize; ++column) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 x 4 grid within the pixel. Column 0 starts at 0.125
          // / 96 * 2 - 1 = -0.9974 and column 95 ends at +0.9974, so the grid is symmetric about
          // 0.
          const float x = (static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSize * 2.0f - 1.0f;
          // Row 0 gets the lowest y, so the first row in memory is the bottom of the icon.
          const float y = (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) / kSize * 2.0f - 1.0f;
          hits += inside(x, y) ? 1 : 0;
        }
      }
      uint8_t* p = &pixels[static_cast<size_t>((row * kSize + column) * 4)];
      p[0] = p[1] = p[2] = 255;
      // Multiplies before dividing, as these are integers: 8 hits of 16 give 127 and 16 give 255,
      // while dividing first would turn every partly covered pixel to 0.
      p[3] = static_cast<uint8_t>(255 * hits / (kSamples * kSamples));
    }
  }
  return texture;
}

// qx and qy measure how far the point lies beyond the inner rectangle left after taking the radius
// off each side. For the padlock's body that rectangle is 0.50 x 0.33, so its corner (0.62, 0.45)
// gives 0.0288 against 0.0144 and is cut off. The radius must not exceed either half size.
bool RoundedBox(float x, float y, float halfWidth, float halfHeight, float radius) {
  const float qx = std::max(std::fabs(x) - (halfWidth - radius), 0.0f);
  const float qy = std::max(std::fabs(y) - (halfHeight - radius), 0.0f);
  return std::fabs(x) <= halfWidth && std::fabs(y) <= halfHeight && qx * qx + qy * qy <= radius * radius;
}

bool Chevron(float x, float y, float direction) {
  // A thick arrow head pointing along +x times direction.
  const float u = x * direction;
  // Folding y onto its absolute value makes both arms from one slanted band 0.42 wide. On the axis
  // it covers u from 0.03 to 0.45; at v = 0.8 it has slid back to -0.77 to -0.35.
  const float v = std::fabs(y);
  return u <= 0.45f - v && u >= 0.45f - v - 0.42f && v <= 0.8f;
}

// The shape is ignored once the slot is filled, so each slot must belong to a single icon.
std::shared_ptr<engine::Texture> Cached(std::shared_ptr<engine::Texture>& slot, const std::function<bool(float, float)>& shape) {
  if (!slot) slot = Paint(shape);
  return slot;
}

}  // namespace

std::shared_ptr<engine::Texture> Lock() {
  static std::shared_ptr<engine::Texture> texture;
  return Cached(texture, [](float x, float y) {
    // Adding 0.3 to y moves the body's centre to y = -0.3, which puts its top at 0.15, where the
    // half ring of the shackle starts.
    const bool body = RoundedBox(x, y + 0.3f, 0.62f, 0.45f, 0.12f);
    const float r = std::hypot(x, y - 0.15f);
    const bool shackle = y > 0.15f && r <= 0.46f && r >= 0.28f;
    const bool legs = y > 0.0f && y <= 0.15f && std::fabs(x) >= 0.28f && std::fabs(x) <= 0.46f;
    const bool keyhole = std::hypot(x, y + 0.22f) < 0.11f || (std::fabs(x) < 0.05f && y < -0.22f && y > -0.5f);
    return (body && !keyhole) || shackle || legs;
  });
}

std::shared_ptr<engine::Texture> Coin() {
  static std::shared_ptr<engine::Texture> texture;
  return Cached(texture, [](float x, float y) {
    const float r = std::hypot(x, y);
    // The band between 0.6 and 0.72 stays clear and separates the rim from the face.
    const bool rim = r <= 0.92f && r >= 0.72f;
    const bool face = r <= 0.6f;
    const bool mark = std::fabs(x) < 0.12f && std::fabs(y) < 0.42f;
    return rim || (face && !mark);
  });
}

std::shared_ptr<engine::Texture> Diamond() {
  static std::shared_ptr<engine::Texture> texture;
  return Cached(texture, [](float x, float y) {
    const float crown = 0.35f;  // the flat top's height
    if (y > crown + 0.25f || y < -0.9f) return false;
    // Above the crown line the half width shrinks from 0.9 to 0.45 over a height of 0.25; below
    // it, it runs from 0.9 down to a point at y = -0.9. Both formulas give 0.9 at the line, so the
    // outline has no step there.
    if (y > crown) return std::fabs(x) <= 0.9f - (y - crown) / 0.25f * 0.45f;
    return std::fabs(x) <= 0.9f * (y + 0.9f) / (crown + 0.9f);
  });
}

std::shared_ptr<engine::Texture> ArrowLeft() {
  static std::shared_ptr<engine::Texture> texture;
  return Cached(texture, [](float x, float y) { return Chevron(x, y, -1.0f); });
}

std::shared_ptr<engine::Texture> ArrowRight() {
  static std::shared_ptr<engine::Texture> texture;
  return Cached(texture, [](float x, float y) { return Chevron(x, y, 1.0f); });
}

}  // namespace MenuIcons
