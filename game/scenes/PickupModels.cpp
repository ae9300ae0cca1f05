/*
 * Composes each reward and marker from overlapping boxes, cylinders and block letters, collected
 * in a local LowPolyModel and returned as a newly built mesh. Nothing is cached, so a caller that
 * wants many copies should keep one mesh and share it. Colours go in with each part, and no
 * material is chosen here. The gates and the gantry stand on y = 0, while the other shapes are
 * centred on the origin.
 */
#include "game/scenes/PickupModels.h"

#include <string>

#include "game/scenes/BoxGlyphs.h"
#include "game/scenes/LowPolyModel.h"

namespace {

using engine::Color;
using engine::Vec3;

const Color kGold{1.0f, 0.8f, 0.15f, 1.0f};
const Color kGoldRim{0.85f, 0.6f, 0.08f, 1.0f};
const Color kDiamond{0.25f, 0.95f, 1.0f, 1.0f};
const Color kDiamondCore{0.85f, 1.0f, 1.0f, 1.0f};
const Color kGem{0.8f, 0.3f, 1.0f, 1.0f};
const Color kGateGreen{0.2f, 1.0f, 0.45f, 1.0f};
const Color kGateDark{0.05f, 0.3f, 0.12f, 1.0f};
const Color kPost{0.2f, 0.2f, 0.22f, 1.0f};
const Color kChequerDark{0.08f, 0.08f, 0.08f, 1.0f};
const Color kChequerLight{0.96f, 0.96f, 0.96f, 1.0f};
const Color kStar{1.0f, 0.9f, 0.2f, 1.0f};

// Tips a cube about two axes so that no face ends up level or upright. 35.26 degrees is the angle
// between a cube's body diagonal and its faces.
const engine::Quat kGemTurn = engine::EulerDegrees(45.0f, 0.0f, 35.26f);

}  // namespace

namespace PickupModels {

std::shared_ptr<engine::Mesh> Coin() {
  LowPolyModel m;
  const engine::Quat onEdge = engine::EulerDegrees(90.0f, 0.0f, 0.0f);
  m.AddCylinder(0.55f, 0.12f, Vec3(0.0f), kGoldRim, onEdge, 12);
  // The inner disc is narrower but 0.02 thicker than the rim, so it stands 0.01 proud on both
  // sides. With equal thickness the two faces would coincide and flicker.
  m.AddCylinder(0.42f, 0.14f, Vec3(0.0f), kGold, onEdge, 12);
  return m.Build();
}

std::shared_ptr<engine::Mesh> Diamond() {
  LowPolyModel m;
  m.AddBox(Vec3(0.85f), Vec3(0.0f), kDiamond, kGemTurn);
  // Shares the cube's centre, so it shows only where it breaks through: its corners reach about
  // 0.64 from the axis (0.45 times the square root of 2).
  m.AddBox(Vec3(0.9f, 0.3f, 0.9f), Vec3(0.0f), kDiamondCore, engine::EulerDegrees(0.0f, 45.0f, 0.0f));
  return m.Build();
}

std::shared_ptr<engine::Mesh> Gem() {
  LowPolyModel m;
  m.AddBox(Vec3(0.4f), Vec3(0.0f), kGem, kGemTurn);
  return m.Build();
}

std::shared_ptr<engine::Mesh> TimeGate(int seconds, float halfWidth) {
  LowPolyModel m;
  constexpr float kTop = 4.8f;
  for (float side : {-1.0f, 1.0f}) {
    m.AddBox({0.3f, kTop, 0.3f}, {side * halfWidth, 0.5f * kTop, 0.0f}, kGateGreen);
    m.AddBox({0.6f, 0.15f, 0.6f}, {side * halfWidth, 0.075f, 0.0f}, kGateDark);
  }
  // The extra 0.3 is one post thickness, which makes the beam end flush with the posts' outer
  // faces: for a half width of 3 it is 6.3 long and ends at 3.15.
  m.AddBox({2.0f * halfWidth + 0.3f, 0.35f, 0.3f}, {0.0f, kTop, 0.0f}, kGateGreen);
  m.AddBox({2.6f, 1.8f, 0.15f}, {0.0f, kTop + 1.05f, 0.08f}, kGateDark);
  // The sign board's near face is at z = 0.005, so the letters at -0.05 stand in front of it on
  // the -z side. The plus is written whatever the number, so `seconds` should not be negative.
  BoxGlyphs::Text(m, std::string("+").append(std::to_string(seconds)), {0.0f, kTop + 1.05f, -0.05f}, 1.3f, kGateGreen);
  return m.Build();
}

std::shared_ptr<engine::Mesh> FinishGantry(float halfWidth) {
  LowPolyModel m;
  constexpr float kBannerBottom = 6.5f;
  constexpr float kSquare = 0.9f;
  for (float side : {-1.0f, 1.0f}) m.AddBox({0.5f, kBannerBottom + 2.0f, 0.5f}, {side * halfWidth, 0.5f * kBannerBottom + 1.0f, 0.0f}, kPost);
  int column = 0;
  // Starts against the left post's inner face and steps by whole squares, so the last one may run
  // into the right post but never past its outer face. For a half width of 5 the centres go from
  // -4.3 to 4.7, eleven columns, the last ending at 5.15 inside the post's 5.25.
  for (float x = -halfWidth + 0.25f + 0.5f * kSquare; x < halfWidth - 0.25f; x += kSquare, ++column) {
    for (int row = 0; row < 2; ++row) {
      const bool dark = (column + row) % 2 == 0;
      m.AddBox({kSquare, kSquare, 0.2f}, {x, kBannerBottom + kSquare * (static_cast<float>(row) + 0.5f), 0.0f},
               dark ? kChequerDark : kChequerLight);
    }
  }
  return m.Build();
}

std::shared_ptr<engine::Mesh> StarMarker() {
  LowPolyModel m;
  // Five bars at 0, 36, 72, 108 and 144 degrees give ten points. It stops before 180, where a bar
  // would cover the first one again.
  for (float roll = 0.0f; roll < 180.0f; roll += 36.0f) {
    m.AddBox({0.14f, 0.9f, 0.14f}, Vec3(0.0f), kStar, engine::EulerDegrees(0.0f, 0.0f, roll));
  }
  m.AddBox(Vec3(0.35f), Vec3(0.0f), kDiamond, kGemTurn);
  return m.Build();
}

std::shared_ptr<engine::Mesh> MultiplierMarker() {
  LowPolyModel m;
  BoxGlyphs::Text(m, "x2", Vec3(0.0f), 0.8f, kGold);
  return m.Build();
}

}  // namespace PickupModels
