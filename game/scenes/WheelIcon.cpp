#include "game/scenes/WheelIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "game/scenes/CarPalette.h"

using Style = Strada_Wheels::Style;

namespace {

constexpr int kSize = 96;
constexpr float kTwoPi = 6.2831853f;

struct Look {
  int spokes;        // bars from the hub to the rim
  float spokeWidth;  // fraction of the radius
  float rimEdge;     // where the rim meets the tyre, fraction of the radius
  bool studs;        // a ring of lug nuts or bolts
};

Look LookOf(Style style) {
  switch (style) {
    case Style::Stock: return {6, 0.08f, 0.6f, false};
    case Style::FiveSpoke: return {5, 0.2f, 0.66f, false};
    case Style::DeepDish: return {8, 0.1f, 0.62f, true};
    case Style::Turbine: return {12, 0.12f, 0.64f, false};
    case Style::Steelie: return {0, 0.0f, 0.62f, true};
    case Style::Mesh: return {20, 0.07f, 0.64f, false};
    case Style::OffRoad: return {0, 0.0f, 0.55f, true};
    case Style::SplitSpoke: return {10, 0.07f, 0.66f, false};
  }
  return {0, 0.0f, 0.6f, false};
}

// Angular distance to the nearest of `count` evenly spaced rays, times the radius: how far
// the point lies from a spoke.
float FromSpoke(float angle, float r, int count) {
  const float step = kTwoPi / static_cast<float>(count);
  const float off = std::fmod(angle + 10.0f * kTwoPi, step);
  return std::min(off, step - off) * r;
}

engine::Color PixelAt(float x, float y, const Strada_Wheels::Design& d, const Look& look) {
  const float r = std::sqrt(x * x + y * y);
  const float angle = std::atan2(y, x);
  const float rim = look.rimEdge;
  if (r > 0.97f) return engine::Color(0.0f);
  if (r > rim) return r > rim + 0.04f ? CarPalette::kTyre : d.rim;
  if (r < 0.16f) return d.rim;
  if (look.studs && std::abs(r - 0.3f) < 0.05f && FromSpoke(angle, r, 6) < 0.05f) return d.accent;
  if (look.spokes > 0) return FromSpoke(angle, r, look.spokes) < 0.5f * look.spokeWidth ? d.rim : d.accent;
  return r < rim - 0.06f ? d.rim : d.accent;
}

}  // namespace

std::shared_ptr<engine::Texture> WheelIcon::Paint(const Strada_Wheels::Design& design) {
  auto texture = std::make_shared<engine::Texture>(kSize, kSize);
  const Look look = LookOf(design.style);
  std::vector<uint8_t>& px = texture->pixels();
  for (int j = 0; j < kSize; ++j) {
    for (int i = 0; i < kSize; ++i) {
      const float x = (static_cast<float>(i) + 0.5f) / kSize * 2.0f - 1.0f;
      const float y = (static_cast<float>(j) + 0.5f) / kSize * 2.0f - 1.0f;
      const engine::Color c = PixelAt(x, y, design, look);
      uint8_t* p = &px[static_cast<size_t>((j * kSize + i) * 4)];
      for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  texture->MarkChanged();
  return texture;
}
