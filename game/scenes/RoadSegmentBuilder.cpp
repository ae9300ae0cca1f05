/*
 * Turns a stage's dimensions and one segment's look into a road piece. Build runs two separate
 * passes over the same inputs: SegmentPainter adds coloured boxes to one model that becomes a
 * single mesh, and AddColliders creates invisible boxes for physics. The passes share the barrier
 * runs and the rail width but repeat the sizes of tunnel walls and overpass piers, so a change to
 * those must be made in both. Heights are measured from the road's top at y = 0.
 */
#include "game/scenes/RoadSegmentBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "game/scenes/LowPolyModel.h"
#include "game/scenes/RoadsideProps.h"
#include "game/scenes/StageContent.h"
#include "game/core/WorldLayers.h"

namespace {

using engine::Color;
using engine::Vec3;

constexpr float kRailWidth = 0.5f;
constexpr float kRailHeight = 1.0f;
constexpr float kGroundWidth = 220.0f;
// Also sets the height of the bridge pier, which fills the space between the deck and this depth.
constexpr float kWaterDepth = 12.0f;
constexpr float kPaintWidth = 0.15f;
constexpr float kDashLength = 4.0f;
constexpr float kDashPeriod = 10.0f;  // divides the segment length, so dashes run on across joins

constexpr float kSideRoad = 60.0f;  // how far a junction's side road or a railway runs off

const Color kGlow{1.0f, 0.95f, 0.75f, 1.0f};
const Color kDeck{0.5f, 0.5f, 0.52f, 1.0f};
const Color kPole{0.2f, 0.2f, 0.22f, 1.0f};
const Color kBallast{0.45f, 0.4f, 0.36f, 1.0f};
const Color kSteel{0.6f, 0.6f, 0.64f, 1.0f};
const Color kSleeper{0.35f, 0.25f, 0.16f, 1.0f};
const Color kSignalRed{1.0f, 0.1f, 0.05f, 1.0f};

// Draws one segment's look into a model; x is lateral, z runs 0..length.
class SegmentPainter {
 public:
  // Keeps references to the model, stage and look, so it must not outlive them; Build uses it as a
  // temporary within one statement.
  SegmentPainter(LowPolyModel& model, const StageContent& stage, const SegmentLook& look, float length)
      : m_(model), s_(stage), look_(look), length_(length), cw_(stage.CarriagewayHalfWidth()), rh_(stage.RoadHalfWidth()) {}

  void Paint(unsigned variant) {
    Surface();
    LaneLines();
    Rails();
    Ground();
    Feature();
    Props(variant);
  }

 private:
  float MidZ() const { return length_ * 0.5f; }
  float RailX() const { return rh_ + kRailWidth * 0.5f; }
  bool IsBridge() const { return look_.feature == "bridge"; }

  // The box spans y 0 to 0.02, resting on the asphalt so that the two surfaces do not flicker
  // against each other.
  void Strip(float x, float width, const Color& color) {
    m_.AddBox({width, 0.02f, length_}, {x, 0.01f, MidZ()}, color);
  }

  void Dashes(float x, const Color& color) {
    // A dash is drawn only if it fits whole. At length 100 the starts run 0, 10 and so on to 90,
    // and the last dash ends at 94, leaving the usual 6 gap before the next segment.
    for (float z = 0.0f; z + kDashLength <= length_; z += kDashPeriod) {
      m_.AddBox({kPaintWidth, 0.02f, kDashLength}, {x, 0.01f, z + kDashLength * 0.5f}, color);
    }
  }

  void Surface() {
    const StagePalette& p = s_.palette;
    m_.AddBox({2.0f * cw_, 0.2f, length_}, {0.0f, -0.1f, MidZ()}, p.asphalt);
    for (float side : {-1.0f, 1.0f}) {
      m_.AddBox({s_.shoulder, 0.2f, length_}, {side * (cw_ + s_.shoulder * 0.5f), -0.1f, MidZ()}, p.shoulder);
    }
  }

  void LaneLines() {
    const StagePalette& p = s_.palette;
    for (float side : {-1.0f, 1.0f}) Strip(side * (cw_ - kPaintWidth), kPaintWidth, p.paint);
    for (int i = 1; i < s_.lanes; ++i) {
      const float x = -cw_ + static_cast<float>(i) * s_.laneWidth;
      // Only an even lane count has a middle boundary: with 4 lanes it is i = 2, while with 3 both
      // inner boundaries are dashed.
      const bool middle = 2 * i == s_.lanes;
      if (middle && s_.twoWay) {
        // The oncoming carriageway starts here: a solid double line.
        Strip(x - 0.15f, kPaintWidth, p.centerLine);
        Strip(x + 0.15f, kPaintWidth, p.centerLine);
      } else if (middle) {
        Strip(x, kPaintWidth, p.centerLine);
      } else {
        Dashes(x, p.paint);
      }
    }
  }

  // BarrierRuns gives stretches as (from, to) pairs in z. AddColliders asks for the same runs, so
  // the visible gaps and the solid ones coincide.
  void Rails() {
    for (const engine::Vec2& run : look_.BarrierRuns(length_)) {
      for (float side : {-1.0f, 1.0f}) RailRun(side, run.x, run.y);
    }
  }

  // Draws one stretch of rail on one side in the stage's style. The collider is the same box for
  // every style, so the looks here stay at or below kRailHeight; the concrete wall and its cap,
  // 0.9 + 0.1, reach it exactly.
  void RailRun(float side, float from, float to) {
    const Color& c = s_.palette.rail;
    const float x = side * RailX();
    const float mid = 0.5f * (from + to);
    const float length = to - from;
    if (s_.rails == "concrete") {
      m_.AddBox({kRailWidth, 0.9f, length}, {x, 0.45f, mid}, c);
      m_.AddBox({kRailWidth * 0.6f, 0.1f, length}, {x, 0.95f, mid}, Color(c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, 1.0f));
    } else if (s_.rails == "neon") {
      m_.AddBox({0.3f, 0.5f, length}, {x, 0.25f, mid}, s_.palette.shoulder);
      m_.AddBox({0.32f, 0.08f, length}, {x, 0.54f, mid}, c);
    } else {
      // Any style name other than concrete and neon ends up here, as posts with a beam.
      const bool wood = s_.rails == "wood";
      const float spacing = wood ? 3.0f : 4.0f;
      // Starting half a spacing in keeps the rhythm across a join when the run is a multiple of
      // the spacing: at 4 over a length of 100 the last post is at 98 and the next segment's first
      // is at 102.
      for (float z = from + spacing * 0.5f; z < to; z += spacing) {
        m_.AddBox({wood ? 0.2f : 0.12f, 0.8f, wood ? 0.2f : 0.12f}, {x, 0.4f, z}, c);
      }
      // The beam is shifted 0.1 towards the road, onto the near face of the posts.
      m_.AddBox({0.12f, wood ? 0.2f : 0.35f, length}, {x - side * 0.1f, 0.62f, mid}, c);
    }
  }

  void Ground() {
    // Normal ground has its top at -0.05, slightly under the road, so the two never share a plane.
    const float y = IsBridge() ? -kWaterDepth : -0.15f;
    const float inner = rh_ + kRailWidth;
    m_.AddBox({kGroundWidth, 0.2f, length_}, {-(inner + kGroundWidth * 0.5f), y, MidZ()}, s_.palette.groundLeft);
    m_.AddBox({kGroundWidth, 0.2f, length_}, {inner + kGroundWidth * 0.5f, y, MidZ()}, s_.palette.groundRight);
    if (IsBridge()) {
      // The side slabs begin beyond the rails, so a bridge needs this one to close the gap beneath
      // it. Deck and pier stack up exactly: the deck spans -0.2 to -1.6 and the pier continues
      // from -1.6 to -12.
      m_.AddBox({2.0f * inner, 0.2f, length_}, {0.0f, y, MidZ()}, s_.palette.groundLeft);
      m_.AddBox({2.0f * inner, 1.4f, length_}, {0.0f, -0.9f, MidZ()}, kDeck);
      m_.AddBox({5.0f, kWaterDepth - 1.6f, 3.0f}, {0.0f, -(kWaterDepth + 1.6f) * 0.5f, MidZ()}, kDeck);
    }
  }

  // Draws the structure named by the look. A name without a branch adds nothing here; "bridge" is
  // one of these, as Ground and Props handle it.
  void Feature() {
    const Color& c = look_.featureColor;
    if (look_.feature == "arch") {
      const float x = rh_ + 1.5f;
      for (float side : {-1.0f, 1.0f}) m_.AddBox({0.8f, 8.0f, 0.8f}, {side * x, 4.0f, MidZ()}, c);
      m_.AddBox({2.0f * x + 0.8f, 0.8f, 0.8f}, {0.0f, 8.2f, MidZ()}, c);
      m_.AddBox(Vec3(1.6f), {0.0f, 9.8f, MidZ()}, c, engine::EulerDegrees(45.0f, 0.0f, 45.0f));
    } else if (look_.feature == "tunnel") {
      const float x = rh_ + 1.5f;
      for (float side : {-1.0f, 1.0f}) m_.AddBox({1.0f, 7.0f, length_}, {side * x, 3.5f, MidZ()}, c);
      m_.AddBox({2.0f * x + 1.0f, 0.8f, length_}, {0.0f, 7.4f, MidZ()}, Color(c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1.0f));
      // The lights hang from 6.9 to 7.0, touching the underside of the roof. Starting at 5 with a
      // step of 10 keeps them evenly spaced across joins when the length is a multiple of 10.
      for (float z = 5.0f; z < length_; z += 10.0f) m_.AddBox({0.6f, 0.1f, 2.0f}, {0.0f, 6.95f, z}, kGlow);
    } else if (look_.feature == "overpass") {
      const float x = rh_ + 2.0f;
      m_.AddBox({2.0f * x + 30.0f, 1.2f, 10.0f}, {0.0f, 6.6f, MidZ()}, c);
      for (float side : {-1.0f, 1.0f}) m_.AddBox({1.5f, 6.0f, 8.0f}, {side * x, 3.0f, MidZ()}, c);
    } else if (look_.feature == "junction") {
      Junction(c);
    } else if (look_.feature == "railway") {
      Railway(c);
    }
  }

  float CrossingMid() const { return 0.5f * (SegmentLook::kCrossingFrom + SegmentLook::kCrossingTo); }

  // A side road crossing the highway, with stop lines and traffic lights at the corners.
  void Junction(const Color& lights) {
    // Leaves 3 units free at either end of the opening in the rails.
    const float width = SegmentLook::kCrossingTo - SegmentLook::kCrossingFrom - 6.0f;
    const float outer = rh_ + kRailWidth;
    for (float side : {-1.0f, 1.0f}) {
      // Its top is at -0.01: above the ground at -0.05, below the highway at 0.
      m_.AddBox({kSideRoad, 0.04f, width}, {side * (outer + 0.5f * kSideRoad), -0.03f, CrossingMid()}, s_.palette.asphalt);
      // Each stop line covers one half of the side road, and the halves are opposite on the two
      // sides. With a width of 12 a line is 5.5 long and centred 3 from the middle, towards lower
      // z on the right and higher z on the left.
      m_.AddBox({0.4f, 0.05f, 0.5f * width - 0.5f}, {side * (outer + 1.5f), -0.01f, CrossingMid() - side * 0.25f * width},
                s_.palette.paint);
      for (float end : {SegmentLook::kCrossingFrom - 1.0f, SegmentLook::kCrossingTo + 1.0f}) {
        const Vec3 foot{side * (outer + 1.0f), 0.0f, end};
        m_.AddBox({0.2f, 4.0f, 0.2f}, foot + Vec3(0.0f, 2.0f, 0.0f), kPole);
        m_.AddBox({0.5f, 1.3f, 0.4f}, foot + Vec3(0.0f, 4.4f, 0.0f), kPole);
        // Slightly deeper than its housing, 0.45 against 0.4, so the lamp shows on both faces.
        m_.AddBox({0.3f, 0.3f, 0.45f}, foot + Vec3(0.0f, 4.8f, 0.0f), lights);
      }
    }
  }

  // Tracks across the highway on their ballast, with crossing signs either side.
  void Railway(const Color& signs) {
    const float reach = rh_ + kSideRoad;
    // The ballast's top at 0.025 lies just above the lane paint at 0.02 and hides it. Sleepers
    // reach 0.07 and the rails 0.14, so each layer shows over the last.
    m_.AddBox({2.0f * reach, 0.05f, 5.0f}, {0.0f, 0.0f, CrossingMid()}, kBallast);
    for (float offset : {-0.75f, 0.75f}) m_.AddBox({2.0f * reach, 0.12f, 0.12f}, {0.0f, 0.08f, CrossingMid() + offset}, kSteel);
    for (float x = -reach; x < reach; x += 1.2f) m_.AddBox({0.3f, 0.06f, 2.4f}, {x, 0.04f, CrossingMid()}, kSleeper);
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 foot{side * (rh_ + kRailWidth + 1.5f), 0.0f, SegmentLook::kCrossingFrom - 1.0f};
      m_.AddBox({0.18f, 3.2f, 0.18f}, foot + Vec3(0.0f, 1.6f, 0.0f), kPole);
      // Two boards rolled in opposite directions form the cross.
      for (float roll : {35.0f, -35.0f}) m_.AddBox({1.6f, 0.25f, 0.08f}, foot + Vec3(0.0f, 3.0f, 0.0f), signs, engine::EulerDegrees(0, 0, roll));
      m_.AddBox({0.3f, 0.3f, 0.2f}, foot + Vec3(0.0f, 2.3f, 0.0f), kSignalRed);
    }
  }

  void Props(unsigned variant) {
    // The counter runs on through every row and side, giving each prop its own number. Inserting a
    // row or changing a spacing therefore alters the variation of all props after it.
    unsigned index = variant * 7919u;
    for (const PropRow& row : look_.props) {
      for (float side : {-1.0f, 1.0f}) {
        if ((side < 0.0f && !row.left) || (side > 0.0f && !row.right)) continue;
        // On a bridge, rows less than 3 from the rail stay at road height; those farther out stand
        // down at the water.
        const bool onDeck = row.offset < 3.0f;
        const float y = IsBridge() && !onDeck ? -kWaterDepth : 0.0f;
        // The spacing must be positive, or the loop does not end. Phase 5 and spacing 20 over a
        // length of 100 give 5, 25, 45, 65 and 85.
        for (float z = row.phase; z < length_; z += row.spacing) {
          const Vec3 base{side * (rh_ + kRailWidth + row.offset), y, z};
          RoadsideProps::Add(m_, row, base, side, ++index);
        }
      }
    }
  }

  LowPolyModel& m_;
  const StageContent& s_;
  const SegmentLook& look_;
  float length_;
  float cw_;
  float rh_;
};

}  // namespace

// The stage is kept by reference and must outlive the builder; the material is shared by all
// segments it builds.
RoadSegmentBuilder::RoadSegmentBuilder(const StageContent& stage, float length, std::shared_ptr<engine::Material> material)
    : stage_(stage), length_(length), material_(std::move(material)) {}

engine::GameObject* RoadSegmentBuilder::Build(const std::string& name, const SegmentLook& look, unsigned variant) const {
  engine::GameObject* root = engine::CreateObject(name);
  LowPolyModel model;
  SegmentPainter(model, stage_, look, length_).Paint(variant);
  LowPolyModel::Attach(*root, model.Build(), material_);
  AddColliders(*root, look);
  return root;
}

void RoadSegmentBuilder::AddColliders(engine::GameObject& root, const SegmentLook& look) const {
  const float rh = stage_.RoadHalfWidth();
  const float mid = length_ * 0.5f;
  // One unit thick and centred at -0.5, so its top meets the painted road at y = 0. It reaches
  // under the rails and has no gap at crossings.
  AddSolid(root, "Surface", WorldLayers::kRoadSurface, {2.0f * (rh + kRailWidth), 1.0f, length_}, {0.0f, -0.5f, mid});
  for (const engine::Vec2& run : look.BarrierRuns(length_)) {
    for (float side : {-1.0f, 1.0f}) {
      AddSolid(root, side < 0.0f ? "RailLeft" : "RailRight", WorldLayers::kSolidRoad, {kRailWidth, kRailHeight, run.y - run.x},
               {side * (rh + kRailWidth * 0.5f), kRailHeight * 0.5f, 0.5f * (run.x + run.y)});
    }
  }
  // Sizes and positions repeat those in SegmentPainter::Feature; the arch has no collider.
  if (look.feature == "tunnel") {
    for (float side : {-1.0f, 1.0f}) {
      AddSolid(root, side < 0.0f ? "WallLeft" : "WallRight", WorldLayers::kSolidRoadBlocking, {1.0f, 7.0f, length_},
               {side * (rh + 1.5f), 3.5f, mid});
    }
  } else if (look.feature == "overpass") {
    for (float side : {-1.0f, 1.0f}) {
      AddSolid(root, side < 0.0f ? "PierLeft" : "PierRight", WorldLayers::kSolidRoadBlocking, {1.5f, 6.0f, 8.0f},
               {side * (rh + 2.0f), 3.0f, mid});
    }
  }
}

// Each box gets a child object of its own because the layer is set per object. The offset goes
// into the collider's centre, and the child's transform is left as created.
void RoadSegmentBuilder::AddSolid(engine::GameObject& root, const std::string& name, int layer, const engine::Vec3& size,
                                  const engine::Vec3& centre) const {
  engine::GameObject* solid = engine::CreateObject(name, &root.transform());
  solid->SetLayer(layer);
  auto* box = solid->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(centre);
}
