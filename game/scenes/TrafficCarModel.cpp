/*
 * Builds a traffic car out of boxes and cylinders from the measurements of its `TrafficKind`. The
 * constructor makes the meshes and one material per colour once, and `Build` hangs them on a root
 * object, so repeated calls share them. Paint and details are separate meshes because only the
 * paint changes colour. In all of them y = 0 is the road surface, x = 0 the car's middle, and +z
 * its front.
 */
#include "game/scenes/TrafficCarModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleBurst.h"
#include "game/scenes/CarPalette.h"
#include "game/scenes/LowPolyModel.h"
#include "game/world/BurstOnEnable.h"
#include "game/world/RandomCarColor.h"

namespace {

using engine::Color;
using engine::Quat;
using engine::Vec3;

const Color kPaintBase = engine::colors::white;  // the paint material gives the colour
const Color kCopWhite{0.95f, 0.95f, 0.95f, 1.0f};
const Color kCopRed{1.0f, 0.1f, 0.1f, 1.0f};
const Color kCopBlue{0.1f, 0.3f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.84f, 0.25f, 1.0f};

constexpr float kWheelRadius = 0.38f;

// `bodyBottom`, `bodyTop` and `roof` are heights above the road, but `glass` is a thickness: the
// window band starts at `bodyTop` and the painted roof fills the rest. A cabin 1 m high has 0.65 m
// of glass under 0.35 m of paint.
struct Heights {
  float bodyBottom, bodyTop, glass, roof;
};

Heights HeightsOf(const TrafficKind& k) {
  const float bottom = TrafficCarModel::kClearance;
  const float top = bottom + k.body.y;
  return {bottom, top, k.cabin.y * 0.65f, top + k.cabin.y};
}

// What is left of the body's length beside the cabin box, less a 0.3 m gap. A body of 8 m with a
// box of 5 m leaves 2.7 m. `cabinOffset` is not considered, so the data must move the box back to
// make room: at -1.5 it ends at z = 1.0 and the cab starts at 1.3.
float CabLength(const TrafficKind& k) { return k.body.z - k.cabin.z - 0.3f; }

// Body, painted roof and, on trucks whose cargo box leaves room at the front, a driver's cab.
std::shared_ptr<engine::Mesh> BuildPaint(const TrafficKind& k) {
  LowPolyModel m;
  const Heights h = HeightsOf(k);
  m.AddBox(k.body, {0.0f, h.bodyBottom + k.body.y * 0.5f, 0.0f}, kPaintBase);
  m.AddBox({k.cabin.x + 0.02f, k.cabin.y - h.glass, k.cabin.z + 0.02f},
           {0.0f, h.bodyTop + h.glass + (k.cabin.y - h.glass) * 0.5f, k.cabinOffset}, kPaintBase);
  const float cabLength = CabLength(k);
  if (cabLength > 1.5f) {
    const float cabHeight = k.cabin.y * 0.55f;
    m.AddBox({k.body.x * 0.95f, cabHeight, cabLength}, {0.0f, h.bodyTop + cabHeight * 0.5f, k.body.z * 0.5f - cabLength * 0.5f},
             kPaintBase);
  }
  return m.Build();
}

// Turned on their sides, the wheels stand on the road because their centres are one radius up. On
// a body 2 m wide the centres are at 0.88 and the tyres reach 1.02, just outside the body. The
// body must be longer than 1.8 m to keep front and rear wheels apart.
void AddWheels(LowPolyModel& m, const TrafficKind& k) {
  const Quat sideways = engine::EulerDegrees(0.0f, 0.0f, 90.0f);
  const float x = k.body.x * 0.5f - 0.12f;
  const float z = k.body.z * 0.5f - 0.9f;
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) m.AddCylinder(kWheelRadius, 0.28f, {sx * x, kWheelRadius, sz * z}, CarPalette::kTyre, sideways, 8);
  }
}

void AddLights(LowPolyModel& m, const TrafficKind& k, float y) {
  // The lamps are 0.06 deep and centred 0.02 past the body, so they sink in by 0.01 and stand out
  // by 0.05.
  const float front = k.body.z * 0.5f + 0.02f;
  for (float sx : {-1.0f, 1.0f}) {
    const float x = sx * (k.body.x * 0.5f - 0.3f);
    m.AddBox({0.4f, 0.16f, 0.06f}, {x, y, front}, CarPalette::kHeadlight);
    m.AddBox({0.4f, 0.16f, 0.06f}, {x, y, -front}, CarPalette::kTailLight);
  }
}

void AddPoliceMarks(LowPolyModel& m, const TrafficKind& k, const Heights& h) {
  // The white band covers the body from 35 to 75 percent of its height. It is 0.02 wider than the
  // body so that it stands clear of the paint; faces in the same plane would flicker.
  m.AddBox({k.body.x + 0.02f, k.body.y * 0.4f, k.body.z * 0.45f}, {0.0f, h.bodyTop - k.body.y * 0.45f, 0.0f}, kCopWhite);
  if (!k.roofLights) return;
  m.AddBox({0.5f, 0.18f, 0.35f}, {-0.3f, h.roof + 0.09f, k.cabinOffset}, kCopRed);
  m.AddBox({0.5f, 0.18f, 0.35f}, {0.3f, h.roof + 0.09f, k.cabinOffset}, kCopBlue);
}

// Glass, wheels, lights and police marks: what no paint changes.
std::shared_ptr<engine::Mesh> BuildDetails(const TrafficKind& k) {
  LowPolyModel m;
  const Heights h = HeightsOf(k);
  m.AddBox({k.cabin.x, h.glass, k.cabin.z}, {0.0f, h.bodyTop + h.glass * 0.5f, k.cabinOffset}, CarPalette::kGlass);
  const float cabLength = CabLength(k);
  // The same limit as in `BuildPaint`. Change both together, or a windscreen would hang in the air
  // or a cab would lack one.
  if (cabLength > 1.5f) {
    const float cabHeight = k.cabin.y * 0.55f;
    m.AddBox({k.body.x * 0.9f, cabHeight * 0.45f, 0.05f}, {0.0f, h.bodyTop + cabHeight * 0.7f, k.body.z * 0.5f + 0.01f},
             CarPalette::kGlass);
  }
  AddWheels(m, k);
  AddLights(m, k, h.bodyBottom + k.body.y * 0.6f);
  if (k.isCop) AddPoliceMarks(m, k, h);
  return m.Build();
}

// A ring of gold spokes, seen from far down the road.
std::shared_ptr<engine::Mesh> BuildHalo() {
  LowPolyModel m;
  // Each spoke passes through the centre, so six of them, at 0 to 150 degrees, make twelve arms.
  // 180 would only repeat the first.
  for (float yaw = 0.0f; yaw < 180.0f; yaw += 30.0f) {
    m.AddBox({1.6f, 0.12f, 0.12f}, Vec3(0.0f), kGold, engine::EulerDegrees(0.0f, yaw, 0.0f));
  }
  m.AddBox(Vec3(0.45f), Vec3(0.0f), kGold, engine::EulerDegrees(45.0f, 0.0f, 35.26f));
  return m.Build();
}

}  // namespace

TrafficCarModel::TrafficCarModel(const TrafficKind& kind, std::shared_ptr<engine::Material> material)
    : kind_(kind),
      material_(std::move(material)),
      paintMesh_(BuildPaint(kind)),
      detailMesh_(BuildDetails(kind)),
      goldHalo_(BuildHalo()) {
  // Each colour gets a copy of the material, since setting it on the shared one would recolour
  // everything that uses it. The kind needs at least one colour, because `Build` takes the first.
  for (const engine::Vec4& color : kind.colors) {
    auto paint = std::make_shared<engine::Material>(*material_);
    paint->SetColor(color);
    paints_.push_back(std::move(paint));
  }
  // Unlit, so it glows in any light and never passes for a yellow paint.
  goldPaint_ = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, kGold);
}

// Must agree with `roof` in `HeightsOf`, which adds up the same three parts.
float TrafficCarModel::roofHeight() const { return kClearance + kind_.body.y + kind_.cabin.y; }

// Fills `root` with the body, meshes and collider, and returns the painted child rather than the
// root, so the caller can reach the part whose material changes.
engine::GameObject& TrafficCarModel::Build(engine::GameObject& root) const {
  auto* rigid = root.AddComponent<engine::Rigidbody>();
  rigid->SetMass(kind_.mass);
  LowPolyModel::Attach(root, detailMesh_, material_);

  engine::GameObject* paint = engine::CreateObject("Paint", &root.transform());
  // The first colour is only the starting one; the component is given the whole list.
  LowPolyModel::Attach(*paint, paintMesh_, paints_.front());
  paint->AddComponent<RandomCarColor>()->materials = paints_;

  engine::GameObject* body = engine::CreateObject("Body", &root.transform());
  auto* box = body->AddComponent<engine::BoxCollider>();
  // One box covers the whole length from the underside to the roof, so the space above a low
  // bonnet counts as car too. With a body of 0.8 and a cabin of 0.6 it is 1.4 high and centred 0.7
  // above the clearance.
  const float height = kind_.body.y + kind_.cabin.y;
  box->SetSize({kind_.body.x, height, kind_.body.z});
  box->SetCenter({0.0f, kClearance + height * 0.5f, 0.0f});

  engine::GameObject* crash = engine::CreateObject("CrashParticles", &root.transform());
  crash->transform().SetLocalPosition({0.0f, kClearance + height, 0.0f});
  crash->AddComponent<engine::ParticleBurst>();
  crash->AddComponent<BurstOnEnable>();
  // Left inactive at roof height, so the burst components rest until something switches the object
  // on.
  crash->SetActive(false);
  return *paint;
}
