#include "game/scenes/TrafficCarTemplate.h"

#include <cmath>
#include <vector>

#include "engine/audio/SynthBuffer.h"
#include "game/app/EffectSounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleBurst.h"
#include "game/scenes/CarPalette.h"
#include "game/scenes/LowPolyModel.h"
#include "game/scenes/TrafficKind.h"
#include "game/world/BurstOnEnable.h"
#include "game/world/Strada_TrafficCar.h"

namespace {

using engine::Color;
using engine::Quat;
using engine::Vec3;

const Color kCopWhite{0.95f, 0.95f, 0.95f, 1.0f};
const Color kCopRed{1.0f, 0.1f, 0.1f, 1.0f};
const Color kCopBlue{0.1f, 0.3f, 1.0f, 1.0f};

constexpr float kWheelRadius = 0.38f;

void AddWheels(LowPolyModel& m, const TrafficKind& k) {
  const Quat sideways = engine::EulerDegrees(0.0f, 0.0f, 90.0f);
  const float x = k.body.x * 0.5f - 0.12f;
  const float z = k.body.z * 0.5f - 0.9f;
  for (float sx : {-1.0f, 1.0f}) {
    for (float sz : {-1.0f, 1.0f}) m.AddCylinder(kWheelRadius, 0.28f, {sx * x, kWheelRadius, sz * z}, CarPalette::kTyre, sideways, 8);
  }
}

void AddLights(LowPolyModel& m, const TrafficKind& k, float y) {
  const float front = k.body.z * 0.5f + 0.02f;
  for (float sx : {-1.0f, 1.0f}) {
    const float x = sx * (k.body.x * 0.5f - 0.3f);
    m.AddBox({0.4f, 0.16f, 0.06f}, {x, y, front}, CarPalette::kHeadlight);
    m.AddBox({0.4f, 0.16f, 0.06f}, {x, y, -front}, CarPalette::kTailLight);
  }
}

void AddPoliceMarks(LowPolyModel& m, const TrafficKind& k, float bodyTop, float roof) {
  m.AddBox({k.body.x + 0.02f, k.body.y * 0.4f, k.body.z * 0.45f}, {0.0f, bodyTop - k.body.y * 0.45f, 0.0f}, kCopWhite);
  if (!k.roofLights) return;
  m.AddBox({0.5f, 0.18f, 0.35f}, {-0.3f, roof + 0.09f, k.cabinOffset}, kCopRed);
  m.AddBox({0.5f, 0.18f, 0.35f}, {0.3f, roof + 0.09f, k.cabinOffset}, kCopBlue);
}

// Body, cabin (glass band under a painted roof), wheels and lights; trucks whose cargo box
// leaves room at the front get a driver's cab there.
std::shared_ptr<engine::Mesh> BuildModel(const TrafficKind& k, const Color& paint) {
  LowPolyModel m;
  const float bodyBottom = TrafficCarTemplate::kClearance;
  const float bodyTop = bodyBottom + k.body.y;
  m.AddBox(k.body, {0.0f, bodyBottom + k.body.y * 0.5f, 0.0f}, paint);
  const float glassHeight = k.cabin.y * 0.65f;
  m.AddBox({k.cabin.x, glassHeight, k.cabin.z}, {0.0f, bodyTop + glassHeight * 0.5f, k.cabinOffset}, CarPalette::kGlass);
  const float roof = bodyTop + k.cabin.y;
  m.AddBox({k.cabin.x + 0.02f, k.cabin.y - glassHeight, k.cabin.z + 0.02f},
           {0.0f, bodyTop + glassHeight + (k.cabin.y - glassHeight) * 0.5f, k.cabinOffset}, paint);
  const float cabLength = k.body.z - k.cabin.z - 0.3f;
  if (cabLength > 1.5f) {
    const float cabHeight = k.cabin.y * 0.55f;
    const float cabZ = k.body.z * 0.5f - cabLength * 0.5f;
    m.AddBox({k.body.x * 0.95f, cabHeight, cabLength}, {0.0f, bodyTop + cabHeight * 0.5f, cabZ}, paint);
    m.AddBox({k.body.x * 0.9f, cabHeight * 0.45f, 0.05f}, {0.0f, bodyTop + cabHeight * 0.7f, k.body.z * 0.5f + 0.01f}, CarPalette::kGlass);
  }
  AddWheels(m, k);
  AddLights(m, k, bodyBottom + k.body.y * 0.6f);
  if (k.isCop) AddPoliceMarks(m, k, bodyTop, roof);
  return m.Build();
}

// Every paint's model and the engine hum, shared by all copies of the kind.
struct KindModels {
  TrafficKind kind;
  std::shared_ptr<engine::Material> material;
  std::vector<std::shared_ptr<engine::Mesh>> meshes;
  std::shared_ptr<engine::AudioClip> engineSound;

  const std::shared_ptr<engine::Mesh>& Pick() {
    const int index = engine::Rng().Range(0, static_cast<int>(kind.colors.size()));
    auto& mesh = meshes[static_cast<size_t>(index)];
    if (!mesh) mesh = BuildModel(kind, kind.colors[static_cast<size_t>(index)]);
    return mesh;
  }
};

void BuildCar(KindModels& models, engine::GameObject& root) {
  const TrafficKind& k = models.kind;
  auto* rigid = root.AddComponent<engine::Rigidbody>();
  rigid->SetMass(k.mass);
  LowPolyModel::Attach(root, models.Pick(), models.material);

  engine::GameObject* body = engine::CreateObject("Body", &root.transform());
  auto* box = body->AddComponent<engine::BoxCollider>();
  const float height = k.body.y + k.cabin.y;
  box->SetSize({k.body.x, height, k.body.z});
  box->SetCenter({0.0f, TrafficCarTemplate::kClearance + height * 0.5f, 0.0f});

  engine::GameObject* crash = engine::CreateObject("CrashParticles", &root.transform());
  crash->transform().SetLocalPosition({0.0f, TrafficCarTemplate::kClearance + height, 0.0f});
  crash->AddComponent<engine::ParticleBurst>();
  crash->AddComponent<BurstOnEnable>();
  crash->SetActive(false);

  auto* car = root.AddComponent<Strada_TrafficCar>();
  car->isCop = k.isCop;
  car->bodyCollider = box;
  car->crashParticles = crash;
  car->engineSound = models.engineSound;
}

// Heavier vehicles hum lower.
float EngineHz(const TrafficKind& kind) { return 70.0f - 10.0f * std::log2(kind.mass / 500.0f); }

}  // namespace

namespace TrafficCarTemplate {

engine::Template Make(const TrafficKind& kind, std::shared_ptr<engine::Material> material) {
  auto models = std::make_shared<KindModels>();
  models->kind = kind;
  models->material = std::move(material);
  models->meshes.resize(kind.colors.size());
  // Quiet enough that a full pool of cars hums under the player's own engine.
  engine::SynthBuffer hum = EffectSounds::EngineLoop(EngineHz(kind), 0.6f, 0.3f, 0.5f);
  hum.Scale(0.4f);
  models->engineSound = hum.ToClip("TrafficEngine_" + kind.name);
  return engine::Template("TrafficCar_" + kind.name, [models](engine::GameObject& root) { BuildCar(*models, root); });
}

}  // namespace TrafficCarTemplate
