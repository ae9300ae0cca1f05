/*
 * Adds roadside objects made of simple boxes and cylinders to a segment's model. Add looks the
 * row's prop name up in a table, hashes the variant number into a 0 to 1 variation and calls the
 * matching function. These functions keep no state, so the same row, position and variant give the
 * same shape again. They build upwards from the base point and use the outward sign to mirror
 * themselves between the two sides of the road.
 */
#include "game/scenes/RoadsideProps.h"

#include <array>
#include <functional>
#include <string>

#include "game/scenes/LowPolyModel.h"
#include "game/scenes/StageContent.h"

namespace {

using engine::Color;
using engine::Quat;
using engine::Vec3;

// Lives for one Add call only; the model and row are borrowed.
struct PropContext {
  LowPolyModel& model;
  const PropRow& row;
  Vec3 base;
  // -1 left of the road, +1 right. Times a positive x offset it moves away from the road; negated,
  // towards it.
  float outward;
  float vary;  // 0..1, steady for a given variant
};

Quat Yaw(float degrees) { return engine::EulerDegrees(0.0f, degrees, 0.0f); }
Quat Tilt(float xDegrees, float yDegrees, float zDegrees) { return engine::EulerDegrees(xDegrees, yDegrees, zDegrees); }
// A factor above 1 lightens instead, as some callers do with 1.1 or 1.15. Nothing is clamped, so a
// bright channel can pass 1.
Color Darker(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

const Color kSteel{0.55f, 0.56f, 0.6f, 1.0f};

void Palm(const PropContext& p) {
  const float h = 5.0f + 2.0f * p.vary;
  p.model.AddCylinder(0.22f, h, p.base + Vec3(0, h * 0.5f, 0), p.row.accent, Tilt(0, 0, 4.0f * p.outward));
  for (int i = 0; i < 5; ++i) {
    const float yaw = 72.0f * static_cast<float>(i) + 30.0f * p.vary;
    // The yaw turns both the offset and the box, and the tilt applies first, in the frond's own
    // frame, so all five fronds slope alike around the trunk.
    p.model.AddBox({0.5f, 0.12f, 3.2f}, p.base + Vec3(0, h, 0) + Yaw(yaw) * Vec3(0, 0, 1.3f), p.row.color,
                   Yaw(yaw) * Tilt(20.0f, 0, 0));
  }
}

void Tree(const PropContext& p) {
  const float s = 2.6f + 1.2f * p.vary;
  p.model.AddCylinder(0.3f, 2.4f, p.base + Vec3(0, 1.2f, 0), p.row.accent);
  // The crown starts at 2.2, below the trunk's top at 2.4, so no gap shows whatever its size.
  p.model.AddBox(Vec3(s), p.base + Vec3(0, 2.2f + s * 0.5f, 0), p.row.color, Yaw(45.0f * p.vary));
  p.model.AddBox(Vec3(s * 0.6f), p.base + Vec3(0, 2.2f + s * 1.1f, 0), Darker(p.row.color, 1.15f), Yaw(20.0f));
}

void Pine(const PropContext& p) {
  // A scale from 1 to 2 for the crown, not a height; the trunk stays 1.6 tall.
  const float h = 1.0f + p.vary;
  p.model.AddCylinder(0.25f, 1.6f, p.base + Vec3(0, 0.8f, 0), p.row.accent);
  const std::array<float, 3> radii{2.0f, 1.5f, 0.9f};
  for (size_t i = 0; i < radii.size(); ++i) {
    const float r = radii[i] * h;
    // The lowest tier starts at 1.6, the trunk's top, at any scale. At scale 1 the tiers span 1.6
    // to 3.4, 3.0 to 4.8 and 4.4 to 6.2, overlapping by 0.4.
    p.model.AddCylinder(r, 1.8f * h, p.base + Vec3(0, 1.6f + (0.9f + 1.4f * static_cast<float>(i)) * h, 0),
                        Darker(p.row.color, 1.0f + 0.1f * static_cast<float>(i)), Yaw(15.0f * static_cast<float>(i)), 5);
  }
}

void Lamp(const PropContext& p) {
  // Stands just outside the rail and leans its head over the road.
  p.model.AddCylinder(0.12f, 8.0f, p.base + Vec3(0, 4.0f, 0), kSteel);
  p.model.AddBox({2.4f, 0.15f, 0.15f}, p.base + Vec3(-p.outward * 1.2f, 8.0f, 0), kSteel);
  p.model.AddBox({0.9f, 0.2f, 0.4f}, p.base + Vec3(-p.outward * 2.3f, 7.85f, 0), p.row.color);
}

void Building(const PropContext& p) {
  const float h = 10.0f + 16.0f * p.vary;
  const Vec3 size{10.0f, h, 14.0f};
  // The base is the middle of the road-side face, so the block grows away from the road.
  const Vec3 centre = p.base + Vec3(p.outward * size.x * 0.5f, h * 0.5f, 0);
  p.model.AddBox(size, centre, p.row.color);
  // Window bands stand 0.1 proud of the two long faces and stop 1 short of each end. A height of
  // 10 gets bands at 3 and 6.5; the next, at 10, would fail the h - 1 limit.
  for (float y = 3.0f; y < h - 1.0f; y += 3.5f) {
    p.model.AddBox({size.x + 0.2f, 1.2f, size.z - 2.0f}, p.base + Vec3(p.outward * size.x * 0.5f, y, 0), p.row.accent);
  }
  p.model.AddBox({size.x * 0.9f, 0.6f, size.z * 0.9f}, centre + Vec3(0, h * 0.5f + 0.3f, 0), Darker(p.row.color, 0.8f));
}

void Tower(const PropContext& p) {
  const float h = 30.0f + 30.0f * p.vary;
  const Vec3 centre = p.base + Vec3(p.outward * 4.0f, h * 0.5f, 0);
  p.model.AddBox({8.0f, h, 8.0f}, centre, p.row.color);
  for (float y = 4.0f; y < h; y += 6.0f) p.model.AddBox({8.2f, 0.8f, 8.2f}, p.base + Vec3(p.outward * 4.0f, y, 0), p.row.accent);
  p.model.AddCylinder(0.15f, 6.0f, centre + Vec3(0, h * 0.5f + 3.0f, 0), p.row.accent, engine::kIdentity, 4);
}

void Turbine(const PropContext& p) {
  const float h = 32.0f + 10.0f * p.vary;
  p.model.AddCylinder(0.8f, h, p.base + Vec3(0, h * 0.5f, 0), p.row.color, engine::kIdentity, 8);
  const Vec3 hub = p.base + Vec3(0, h, -1.0f);
  p.model.AddBox({1.6f, 1.6f, 3.5f}, hub + Vec3(0, 0, 1.0f), p.row.color);
  for (int i = 0; i < 3; ++i) {
    const float roll = 120.0f * static_cast<float>(i) + 40.0f * p.vary;
    const Quat turn = engine::EulerDegrees(0, 0, roll);
    // A blade is 14 long and centred 7 from the hub, so its root stays at the hub at any roll.
    // With the hub at least 32 up, the tips stay about 18 above the base.
    p.model.AddBox({0.9f, 14.0f, 0.25f}, hub + turn * Vec3(0, 7.0f, 0) + Vec3(0, 0, -0.8f), p.row.color, turn);
  }
}

void Rock(const PropContext& p) {
  const float s = 1.5f + 2.0f * p.vary;
  // The centre is at 0.35 of the size, which sinks the lower edge into the ground and hides the
  // tilted corners.
  p.model.AddBox({s * 1.4f, s, s * 1.2f}, p.base + Vec3(0, s * 0.35f, 0), p.row.color, Tilt(12.0f, 35.0f * p.vary, 8.0f));
  p.model.AddBox({s * 0.8f, s * 0.7f, s * 0.9f}, p.base + Vec3(p.outward * s * 0.7f, s * 0.25f, s * 0.5f),
                 Darker(p.row.color, 0.85f), Tilt(-10.0f, 60.0f, 15.0f));
}

void Pillar(const PropContext& p) {
  // Runs from -6 to 18 relative to the base, so it continues below road level.
  p.model.AddBox({1.6f, 24.0f, 1.6f}, p.base + Vec3(p.outward * 0.8f, 12.0f - 6.0f, 0), p.row.color);
  p.model.AddBox({1.9f, 1.0f, 1.9f}, p.base + Vec3(p.outward * 0.8f, 17.5f, 0), p.row.accent);
  p.model.AddBox({0.3f, 0.3f, 25.0f}, p.base + Vec3(p.outward * 0.8f, 16.0f, 0), p.row.accent, Tilt(-28.0f, 0, 0));
}

void Neon(const PropContext& p) {
  p.model.AddBox({0.3f, 6.0f, 0.3f}, p.base + Vec3(0, 3.0f, 0), Darker(p.row.color, 0.4f));
  p.model.AddBox({0.25f, 0.25f, 4.0f}, p.base + Vec3(0, 6.0f, 0), p.row.color);
  p.model.AddBox({0.2f, 4.5f, 0.2f}, p.base + Vec3(-p.outward * 0.25f, 3.2f, 0), p.row.color);
}

void Cactus(const PropContext& p) {
  const float h = 2.5f + 2.0f * p.vary;
  p.model.AddCylinder(0.35f, h, p.base + Vec3(0, h * 0.5f, 0), p.row.color, engine::kIdentity, 6);
  p.model.AddCylinder(0.22f, 1.2f, p.base + Vec3(0.6f, h * 0.55f, 0), p.row.color, engine::kIdentity, 6);
  p.model.AddCylinder(0.22f, 1.0f, p.base + Vec3(-0.55f, h * 0.4f, 0), Darker(p.row.color, 0.9f), engine::kIdentity, 6);
}

void Billboard(const PropContext& p) {
  for (float side : {-2.5f, 2.5f}) p.model.AddBox({0.3f, 6.0f, 0.3f}, p.base + Vec3(0, 3.0f, side), p.row.accent);
  // The yaw changes sign with the side, which mirrors the panel's angle across the road.
  p.model.AddBox({0.4f, 3.5f, 8.0f}, p.base + Vec3(0, 6.5f, 0), p.row.color, Yaw(-p.outward * 20.0f));
}

void Hill(const PropContext& p) {
  const float h = 8.0f + 10.0f * p.vary;
  // Centred 18 out, half its width, so the near side begins around the base point; the bottom is
  // buried.
  p.model.AddBox({36.0f, h, 44.0f}, p.base + Vec3(p.outward * 18.0f, h * 0.3f, 0), p.row.color, Tilt(0, 20.0f * p.vary, 6.0f * p.outward));
  p.model.AddBox({20.0f, h * 0.6f, 24.0f}, p.base + Vec3(p.outward * 22.0f, h * 0.75f, 6.0f), Darker(p.row.color, 1.1f), Yaw(35.0f));
}

void Fence(const PropContext& p) {
  p.model.AddBox({0.15f, 1.2f, 0.15f}, p.base + Vec3(0, 0.6f, 0), p.row.color);
  // The rail is as long as the row's spacing and starts at this post, so it ends at the next one.
  p.model.AddBox({0.08f, 0.12f, p.row.spacing}, p.base + Vec3(0, 0.95f, p.row.spacing * 0.5f), p.row.color);
}

void Sign(const PropContext& p) {
  p.model.AddBox({0.25f, 6.0f, 0.25f}, p.base + Vec3(0, 3.0f, 0), kSteel);
  // The board spans from 0.5 outside the post to 4.5 over the road, with its lower edge at 4.7.
  p.model.AddBox({5.0f, 2.2f, 0.2f}, p.base + Vec3(-p.outward * 2.0f, 5.8f, 0), p.row.color);
  p.model.AddBox({4.0f, 0.25f, 0.22f}, p.base + Vec3(-p.outward * 2.0f, 6.2f, 0), p.row.accent);
  p.model.AddBox({3.0f, 0.25f, 0.22f}, p.base + Vec3(-p.outward * 2.0f, 5.5f, 0), p.row.accent);
}

struct PropKind {
  std::string_view name;
  void (*build)(const PropContext&);
};

// The size must match the entries: unfilled slots would have an empty name and a null function,
// and a blank prop name would match them.
constexpr std::array<PropKind, 15> kProps{{
    {"palm", Palm},     {"tree", Tree},     {"pine", Pine},     {"lamp", Lamp},      {"building", Building},
    {"tower", Tower},   {"turbine", Turbine}, {"rock", Rock},   {"pillar", Pillar},  {"neon", Neon},
    {"cactus", Cactus}, {"billboard", Billboard}, {"hill", Hill}, {"fence", Fence},  {"sign", Sign},
}};

const PropKind* FindKind(std::string_view name) {
  for (const PropKind& kind : kProps) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

}  // namespace

namespace RoadsideProps {

// Lets a caller check a name beforehand, since Add skips an unknown one silently.
bool IsKnown(std::string_view prop) { return FindKind(prop) != nullptr; }

void Add(LowPolyModel& model, const PropRow& row, const engine::Vec3& base, float outward, unsigned variant) {
  const PropKind* kind = FindKind(row.prop);
  if (!kind) return;
  // A cheap integer hash: steady per variant, so the layout never draws from the game's random source.
  const unsigned mixed = (variant * 2654435761u) >> 16;
  // The hash keeps 16 bits, and the remainder 0 to 999 over 999 covers both ends of the range.
  // Variant 1 gives 40503, then 503, so about 0.504; variant 2 gives 15470, so about 0.470.
  kind->build({model, row, base, outward, static_cast<float>(mixed % 1000u) / 999.0f});
}

}  // namespace RoadsideProps
