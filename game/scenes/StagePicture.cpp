/*
 * Paints a stage's preview on the CPU, pixel by pixel, into a new texture. For each sample point
 * `Paint` calls `PixelAt`, which splits the picture at the horizon: above it `SkyAt` gives the
 * colour, below it the point is projected onto a flat road, coloured by `RoadAt` and blended into
 * the fog by distance. Both halves end in the fog colour at the horizon, so no hard seam shows
 * there. Nothing is kept between calls.
 */
#include "game/scenes/StagePicture.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "game/scenes/PlayScene.h"
#include "game/scenes/StageContent.h"

namespace {

constexpr float kHorizon = 0.56f;     // of the height, from the bottom
constexpr float kNearDepth = 5.0f;    // metres to the bottom edge of the picture
constexpr float kLineWidth = 0.18f;   // metres
constexpr float kDash = 6.0f;         // metres painted, then as many free
constexpr int kSamples = 2;           // per axis

using engine::Vec3;
using engine::Vec4;

Vec3 Rgb(const Vec4& c) { return Vec3(c.r, c.g, c.b); }

// What the road shows at `x` metres across and `depth` metres ahead.
Vec3 RoadAt(const StageContent& c, float x, float depth) {
  // The bands are tested from the outside in and the first match wins, so the order of the tests
  // matters. With a carriageway half width of 7 m and a 2 m shoulder, the rail starts at 7 + 0.6 *
  // 2 = 8.2 m.
  const StagePalette& p = c.palette;
  const float ax = std::fabs(x);
  const float carriageway = c.CarriagewayHalfWidth();
  if (ax > c.RoadHalfWidth()) return Rgb(x < 0.0f ? p.groundLeft : p.groundRight);
  if (ax > carriageway + 0.6f * c.shoulder) return Rgb(p.rail);
  if (ax > carriageway) return Rgb(p.shoulder);
  if (ax > carriageway - kLineWidth) return Rgb(p.paint);
  if (ax < 0.5f * kLineWidth) return Rgb(c.twoWay ? p.centerLine : p.asphalt);
  // Distance past the last whole lane, counted from the middle of the road. With 3.5 m lanes, 3.45
  // m across leaves 3.45, above 3.5 - 0.09 = 3.41, so it is on a boundary; 3.55 m leaves 0.05 and
  // matches from the other side.
  const float fromEdge = std::fmod(ax, c.laneWidth);
  const bool onBoundary = fromEdge < 0.5f * kLineWidth || fromEdge > c.laneWidth - 0.5f * kLineWidth;
  const bool painted = std::fmod(depth, 2.0f * kDash) < kDash;
  return onBoundary && painted ? Rgb(p.paint) : Rgb(p.asphalt);
}

Vec3 SkyAt(const StageContent& c, float u, float height, bool night) {
  const Vec3 sky = Rgb(c.atmosphere.sky);
  const Vec3 fog = Rgb(c.atmosphere.fog);
  // The square root lets the fog give way quickly: a quarter of the way up, the colour is already
  // half sky.
  Vec3 colour = glm::mix(fog, sky, std::sqrt(height));
  // The sun by day, a pale moon by night.
  const glm::vec2 disc = night ? glm::vec2(0.8f, 0.72f) : glm::vec2(0.82f, 0.62f);
  const float radius = night ? 0.03f : 0.04f;  // of the width
  // Turns a share of the sky's height into a share of the picture's width, here 0.44 * 180 / 320 =
  // 0.2475. Without it the disc would come out as an ellipse.
  const float skyAspect = (1.0f - kHorizon) * StagePicture::kHeight / StagePicture::kWidth;
  const float d = std::hypot(u - disc.x, (height - disc.y) * skyAspect);
  if (d < radius) colour = night ? Vec3(0.9f, 0.92f, 0.85f) : Vec3(1.0f, 0.93f, 0.7f);
  return colour;
}

Vec3 PixelAt(const StageContent& c, float u, float v, bool night) {
  if (v >= kHorizon) return SkyAt(c, u, (v - kHorizon) / (1.0f - kHorizon), night);
  // Perspective of a flat road: halfway down from the horizon nearness is 0.5, so depth is 10 m
  // and the road looks half as wide as at the bottom edge. The floor of 1e-4 keeps the depth
  // finite.
  const float nearness = (kHorizon - v) / kHorizon;  // 1 at the bottom edge, 0 at the horizon
  const float depth = kNearDepth / std::max(nearness, 1e-4f);
  // The road fills nine tenths of the width at the bottom edge.
  const float metresPerWidth = 2.0f * c.RoadHalfWidth() / 0.9f;
  const float x = (u - 0.5f) * metresPerWidth / nearness;
  const float fog = 1.0f - std::exp(-c.atmosphere.fogDensity * depth * 1.5f);
  return glm::mix(RoadAt(c, x, depth), Rgb(c.atmosphere.fog), fog);
}

}  // namespace

std::shared_ptr<engine::Texture> StagePicture::Paint(const StageContent& content, LevelName stage) {
  const DayOrNight lighting = PlayScene::LightingOf(stage);
  const bool night = lighting == DayOrNight::Night || lighting == DayOrNight::Rainy;
  auto texture = std::make_shared<engine::Texture>(kWidth, kHeight);
  std::vector<uint8_t>& pixels = texture->pixels();
  // Row 0 has the smallest `v`, which is the bottom edge, so the rows are stored from the bottom
  // up.
  for (int row = 0; row < kHeight; ++row) {
    for (int column = 0; column < kWidth; ++column) {
      Vec3 sum(0.0f);
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // With two samples per axis the points lie at 0.25 and 0.75 of the pixel; averaging the
          // four smooths edges and thin lines.
          const float u = (static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / kSamples) / kWidth;
          const float v = (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) / kHeight;
          sum += PixelAt(content, u, v, night);
        }
      }
      // Colours outside 0 to 1 must be cut off before the conversion to bytes, which cannot hold
      // them.
      const Vec3 colour = glm::clamp(sum / static_cast<float>(kSamples * kSamples), 0.0f, 1.0f);
      uint8_t* p = &pixels[static_cast<size_t>((row * kWidth + column) * 4)];
      p[0] = static_cast<uint8_t>(colour.r * 255.0f);
      p[1] = static_cast<uint8_t>(colour.g * 255.0f);
      p[2] = static_cast<uint8_t>(colour.b * 255.0f);
      p[3] = 255;
    }
  }
  return texture;
}
