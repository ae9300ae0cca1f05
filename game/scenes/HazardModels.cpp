/*
 * Puts each hazard together from coloured boxes and cylinders in a LowPolyModel and returns the
 * finished mesh. Parts are given by full size and centre, so a part that stands on the ground has
 * its centre at half its height. Nothing is kept here between calls: each call assembles the shape
 * anew, and a caller that wants many copies can share one result.
 */
#include "game/scenes/HazardModels.h"

#include "game/scenes/CarPalette.h"
#include "game/scenes/LowPolyModel.h"

namespace {

using engine::Color;
using engine::Vec3;

const Color kConeOrange{1.0f, 0.42f, 0.05f, 1.0f};
const Color kWhite{0.95f, 0.95f, 0.95f, 1.0f};
const Color kRed{0.85f, 0.1f, 0.08f, 1.0f};
const Color kDark{0.12f, 0.12f, 0.13f, 1.0f};
const Color kWood{0.62f, 0.42f, 0.2f, 1.0f};
const Color kWoodDark{0.45f, 0.3f, 0.14f, 1.0f};
const Color kStone{0.5f, 0.46f, 0.42f, 1.0f};
const Color kHazardYellow{1.0f, 0.82f, 0.05f, 1.0f};
const Color kHullNavy{0.12f, 0.15f, 0.22f, 1.0f};
const Color kSteel{0.45f, 0.46f, 0.5f, 1.0f};

}  // namespace

namespace HazardModels {

std::shared_ptr<engine::Mesh> Cone() {
  LowPolyModel m;
  // The parts are stacked without gaps: the base reaches 0.05, then the rings reach 0.3, 0.5 and
  // 0.75, each narrower than the one below.
  m.AddBox({0.5f, 0.05f, 0.5f}, {0.0f, 0.025f, 0.0f}, kDark);
  m.AddCylinder(0.2f, 0.25f, {0.0f, 0.175f, 0.0f}, kConeOrange, engine::kIdentity, 8);
  m.AddCylinder(0.15f, 0.2f, {0.0f, 0.4f, 0.0f}, kWhite, engine::kIdentity, 8);
  m.AddCylinder(0.1f, 0.25f, {0.0f, 0.625f, 0.0f}, kConeOrange, engine::kIdentity, 8);
  return m.Build();
}

std::shared_ptr<engine::Mesh> BarrierBoard(float width) {
  LowPolyModel m;
  for (float side : {-1.0f, 1.0f}) m.AddBox({0.12f, 1.1f, 0.5f}, {side * (0.5f * width - 0.2f), 0.55f, 0.0f}, kDark);
  constexpr float kStripe = 0.5f;
  int stripe = 0;
  // Stripes are placed by their centres from the left edge, red first. A width of 3 gives six, at
  // -1.25 to 1.25, ending in white. Only a multiple of 0.5 is filled exactly; other widths end a
  // little short or a little over.
  for (float x = -0.5f * width + 0.5f * kStripe; x < 0.5f * width; x += kStripe, ++stripe) {
    m.AddBox({kStripe, 0.45f, 0.12f}, {x, 0.8f, 0.0f}, stripe % 2 == 0 ? kRed : kWhite);
  }
  m.AddBox({0.25f, 0.25f, 0.25f}, {0.0f, 1.2f, 0.0f}, kHazardYellow);
  return m.Build();
}

std::shared_ptr<engine::Mesh> Crate() {
  LowPolyModel m;
  m.AddBox({1.0f, 0.8f, 1.0f}, {0.0f, 0.4f, 0.0f}, kWood);
  // The bands are 0.04 wider than the crate and so stand out 0.02 on each side, which keeps their
  // faces from coinciding with the crate's and flickering.
  for (float y : {0.15f, 0.65f}) m.AddBox({1.04f, 0.1f, 1.04f}, {0.0f, y, 0.0f}, kWoodDark);
  m.AddBox({1.04f, 0.1f, 0.1f}, {0.0f, 0.4f, 0.0f}, kWoodDark, engine::EulerDegrees(0.0f, 0.0f, 38.0f));
  return m.Build();
}

std::shared_ptr<engine::Mesh> Tyre() {
  LowPolyModel m;
  m.AddCylinder(0.45f, 0.32f, {0.0f, 0.16f, 0.0f}, CarPalette::kTyre, engine::kIdentity, 10);
  // Slightly taller than the tyre, so the steel shows 0.01 beyond both flat ends.
  m.AddCylinder(0.22f, 0.34f, {0.0f, 0.16f, 0.0f}, kSteel, engine::kIdentity, 8);
  return m.Build();
}

std::shared_ptr<engine::Mesh> Rock() {
  LowPolyModel m;
  // The tilt pushes the lowest corners under y = 0, so the rock looks sunk into the ground.
  m.AddBox({1.2f, 0.8f, 1.0f}, {0.0f, 0.4f, 0.0f}, kStone, engine::EulerDegrees(8.0f, 25.0f, 6.0f));
  m.AddBox({0.7f, 0.55f, 0.7f}, {0.35f, 0.45f, 0.25f}, Color(0.42f, 0.39f, 0.36f, 1.0f), engine::EulerDegrees(-12.0f, 50.0f, 10.0f));
  return m.Build();
}

std::shared_ptr<engine::Mesh> Barrel() {
  LowPolyModel m;
  // Runs from -0.55 to 0.55, so it has to be raised by 0.55 to stand on the ground.
  m.AddCylinder(0.45f, 1.1f, Vec3(0.0f), kRed, engine::kIdentity, 10);
  for (float y : {-0.34f, 0.34f}) m.AddCylinder(0.46f, 0.12f, {0.0f, y, 0.0f}, kHazardYellow, engine::kIdentity, 10);
  m.AddCylinder(0.14f, 0.04f, {0.15f, 0.56f, 0.15f}, kDark, engine::kIdentity, 6);
  return m.Build();
}

// Origin under the skids; the nose points along +z.
std::shared_ptr<engine::Mesh> HelicopterBody() {
  LowPolyModel m;
  for (float side : {-1.0f, 1.0f}) {
    m.AddBox({0.1f, 0.1f, 3.2f}, {side * 0.75f, 0.05f, 0.3f}, kDark);
    // The struts span 0.05 to 0.55, from the middle of the skids to the underside of the hull;
    // moving the hull means changing them too.
    for (float z : {-0.6f, 1.2f}) m.AddBox({0.08f, 0.5f, 0.08f}, {side * 0.7f, 0.3f, z}, kDark);
  }
  m.AddBox({1.7f, 1.5f, 3.4f}, {0.0f, 1.3f, 0.2f}, kHullNavy);
  m.AddBox({1.5f, 0.9f, 1.0f}, {0.0f, 1.45f, 2.2f}, CarPalette::kGlass);
  // The stripe is 0.02 larger than the hull in width and length, so it lies just outside it.
  m.AddBox({1.72f, 0.22f, 3.42f}, {0.0f, 1.0f, 0.2f}, kRed);
  m.AddBox({0.35f, 0.4f, 4.2f}, {0.0f, 1.6f, -3.4f}, kHullNavy);
  m.AddBox({0.1f, 1.1f, 0.7f}, {0.0f, 2.1f, -5.3f}, kHullNavy);
  m.AddBox({0.05f, 1.3f, 0.16f}, {0.25f, 1.9f, -5.3f}, kSteel);
  m.AddCylinder(0.25f, 0.35f, {0.0f, 2.2f, 0.3f}, kSteel, engine::kIdentity, 6);
  return m.Build();
}

std::shared_ptr<engine::Mesh> HelicopterRotor() {
  LowPolyModel m;
  m.AddCylinder(0.22f, 0.15f, Vec3(0.0f), kSteel, engine::kIdentity, 6);
  // Two long boxes crossing at right angles make four blades. Both are centred on the origin, so
  // the rotor turns on the spot.
  for (float yaw : {0.0f, 90.0f}) m.AddBox({9.5f, 0.05f, 0.35f}, Vec3(0.0f), kDark, engine::EulerDegrees(0.0f, yaw, 0.0f));
  return m.Build();
}

}  // namespace HazardModels
