#include "game/scenes/WheelModel.h"

#include "engine/core/GameObject.h"
#include "game/scenes/CarPalette.h"
#include "game/scenes/LowPolyModel.h"

using engine::Color;
using engine::Quat;
using engine::Vec3;
using Style = Strada_Wheels::Style;

namespace {

constexpr float kTwoPi = 6.2831853f;

// Turned about the axle (x) by `turns` of a full circle.
Quat AboutAxle(float turns) { return glm::angleAxis(turns * kTwoPi, engine::axis::right); }

// Parts of one face of the wheel; `side` is +1 for the face at +x and -1 for the one at -x,
// so the same design shows on the left and the right of the car.
class Face {
 public:
  Face(LowPolyModel& model, float side, float faceX) : model_(model), side_(side), faceX_(faceX) {}

  // A flat disc `depth` thick whose outer side sits `inset` inside the face.
  void Disc(float radius, float depth, float inset, const Color& color, int sides) {
    model_.AddCylinder(radius, depth, Centre(inset + 0.5f * depth), color, kAxleUp, sides);
  }
  // `count` bars from `inner` to `outer` radius, the first one at `phase` turns, each
  // twisted by `twistDegrees` about its own length (turbine fins).
  void Spokes(int count, float inner, float outer, float width, float depth, float inset, const Color& color,
              float phase = 0.0f, float twistDegrees = 0.0f) {
    for (int i = 0; i < count; ++i) {
      const Quat turn = AboutAxle(phase + static_cast<float>(i) / static_cast<float>(count));
      const Quat twist = glm::angleAxis(glm::radians(twistDegrees), engine::axis::up);
      model_.AddBox(Vec3(depth, outer - inner, width), Place(turn, 0.5f * (inner + outer), inset + 0.5f * depth), color,
                    turn * twist);
    }
  }
  // A ring of `segments` short bars around the axle at `radius`.
  void Ring(float radius, float thickness, float depth, float inset, const Color& color, int segments) {
    const float length = kTwoPi * radius / static_cast<float>(segments) * 1.08f;
    for (int i = 0; i < segments; ++i) {
      const Quat turn = AboutAxle(static_cast<float>(i) / static_cast<float>(segments));
      model_.AddBox(Vec3(depth, thickness, length), Place(turn, radius, inset + 0.5f * depth), color, turn);
    }
  }
  // `count` small studs (lug nuts, bolts) at `radius`.
  void Studs(int count, float radius, float size, const Color& color, float phase = 0.0f) {
    for (int i = 0; i < count; ++i) {
      const Quat turn = AboutAxle(phase + static_cast<float>(i) / static_cast<float>(count));
      model_.AddBox(Vec3(size), Place(turn, radius, -0.5f * size), color, turn);
    }
  }

 private:
  // A cylinder stands along y: turned onto the axle.
  static inline const Quat kAxleUp = engine::EulerDegrees(0.0f, 0.0f, 90.0f);

  // On the axle, `inset` inside the face (negative: standing out of it).
  Vec3 Centre(float inset) const { return Vec3(side_ * (faceX_ - inset), 0.0f, 0.0f); }
  Vec3 Place(const Quat& turn, float radius, float inset) const {
    return Centre(inset) + turn * Vec3(0.0f, radius, 0.0f);
  }

  LowPolyModel& model_;
  float side_;
  float faceX_;
};

void AddTyre(LowPolyModel& model, const Strada_Wheels::Design& d, int sides) {
  model.AddCylinder(d.radius, d.width, Vec3(0.0f), CarPalette::kTyre, engine::EulerDegrees(0.0f, 0.0f, 90.0f), sides);
}

// Knobbly tread: blocks standing out of the tyre all round, staggered across it.
void AddTread(LowPolyModel& model, const Strada_Wheels::Design& d) {
  constexpr int kBlocks = 14;
  for (int i = 0; i < kBlocks; ++i) {
    const Quat turn = AboutAxle(static_cast<float>(i) / kBlocks);
    const float x = (i % 2 ? 0.22f : -0.22f) * d.width;
    model.AddBox(Vec3(0.5f * d.width, 0.05f, 0.1f), Vec3(x, 0.0f, 0.0f) + turn * Vec3(0.0f, d.radius, 0.0f),
                 CarPalette::kTyre * Color(1.4f, 1.4f, 1.4f, 1.0f), turn);
  }
}

void AddRim(Face& face, const Strada_Wheels::Design& d) {
  const float r = d.radius;
  const Color& rim = d.rim;
  const Color& accent = d.accent;
  switch (d.style) {
    case Style::Stock:
      face.Disc(0.6f * r, 0.03f, -0.01f, rim, 6);
      face.Disc(0.18f * r, 0.03f, -0.03f, accent, 6);
      break;
    case Style::FiveSpoke:
      face.Disc(0.66f * r, 0.02f, 0.04f, accent, 10);
      face.Ring(0.64f * r, 0.05f, 0.04f, -0.01f, rim, 14);
      face.Spokes(5, 0.12f * r, 0.62f * r, 0.07f, 0.03f, -0.01f, rim);
      face.Disc(0.18f * r, 0.04f, -0.03f, rim, 8);
      break;
    case Style::DeepDish:
      face.Ring(0.66f * r, 0.1f, 0.05f, -0.02f, rim, 16);
      face.Disc(0.6f * r, 0.02f, 0.06f, accent, 12);
      face.Spokes(8, 0.15f * r, 0.58f * r, 0.035f, 0.02f, 0.04f, rim, 0.0625f);
      face.Studs(8, 0.66f * r, 0.03f, accent);
      break;
    case Style::Turbine:
      face.Disc(0.64f * r, 0.02f, 0.04f, accent, 12);
      face.Spokes(12, 0.16f * r, 0.62f * r, 0.06f, 0.02f, -0.005f, rim, 0.0f, 35.0f);
      face.Ring(0.64f * r, 0.04f, 0.03f, -0.01f, rim, 16);
      face.Disc(0.16f * r, 0.05f, -0.04f, rim, 8);
      break;
    case Style::Steelie:
      face.Disc(0.62f * r, 0.03f, -0.005f, rim, 12);
      face.Ring(0.45f * r, 0.03f, 0.02f, -0.02f, rim * Color(2.2f, 2.2f, 2.2f, 1.0f), 12);
      face.Disc(0.22f * r, 0.05f, -0.045f, accent, 8);
      face.Studs(5, 0.3f * r, 0.035f, accent, 0.1f);
      break;
    case Style::Mesh:
      face.Disc(0.64f * r, 0.02f, 0.04f, CarPalette::kTyre, 12);
      face.Spokes(10, 0.1f * r, 0.63f * r, 0.025f, 0.02f, 0.0f, rim, 0.0f, 0.0f);
      face.Spokes(10, 0.2f * r, 0.63f * r, 0.025f, 0.02f, -0.02f, rim, 0.05f, 0.0f);
      face.Ring(0.64f * r, 0.05f, 0.04f, -0.02f, rim, 16);
      face.Disc(0.14f * r, 0.05f, -0.045f, accent, 8);
      break;
    case Style::OffRoad:
      face.Disc(0.55f * r, 0.03f, 0.0f, rim, 8);
      face.Ring(0.55f * r, 0.06f, 0.04f, -0.02f, accent, 12);
      face.Studs(8, 0.55f * r, 0.03f, CarPalette::kTyre, 0.0625f);
      face.Disc(0.2f * r, 0.06f, -0.05f, accent, 8);
      break;
    case Style::SplitSpoke:
      face.Disc(0.66f * r, 0.02f, 0.04f, rim, 12);
      for (float pair : {-0.018f, 0.018f}) face.Spokes(5, 0.15f * r, 0.62f * r, 0.035f, 0.03f, -0.01f, accent, pair);
      face.Ring(0.65f * r, 0.04f, 0.03f, -0.015f, accent, 16);
      face.Disc(0.16f * r, 0.05f, -0.04f, rim, 6);
      break;
  }
}

}  // namespace

std::shared_ptr<engine::Mesh> WheelModel::MakeMesh(const Strada_Wheels::Design& design) {
  LowPolyModel model;
  AddTyre(model, design, design.style == Style::OffRoad ? 12 : 14);
  if (design.style == Style::OffRoad) AddTread(model, design);
  for (float side : {-1.0f, 1.0f}) {
    Face face(model, side, 0.5f * design.width);
    AddRim(face, design);
  }
  return model.Build();
}

engine::Template WheelModel::MakeTemplate(const std::string& name, const Strada_Wheels::Design& design) {
  // One mesh per catalogue wheel, shared by every car that fits it.
  auto mesh = MakeMesh(design);
  return engine::Template(name, [mesh](engine::GameObject& wheel) { LowPolyModel::Attach(wheel, mesh, LowPolyModel::SharedLit()); });
}
