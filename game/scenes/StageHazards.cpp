/*
 * Creates a stage's own hazards and markers: the time gate, the finish gantry, the helicopter with
 * its barrels, and the lightning. Build picks the parts from the stage content and the goal
 * distance, and each part makes its own root object, so none relies on another having been built.
 * The helpers add a trigger box or a child model to such a root, and the components attached there
 * receive their settings from the content.
 */
#include "game/scenes/StageHazards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/core/WorldLayers.h"
#include "game/scenes/HazardModels.h"
#include "game/scenes/LowPolyModel.h"
#include "game/scenes/PickupModels.h"
#include "game/scenes/StageContent.h"
#include "game/world/BarrelBomb.h"
#include "game/world/Goal.h"
#include "game/world/Helicopter.h"
#include "game/world/LightningStriker.h"
#include "game/world/PlayerObstacle.h"
#include "game/world/Spinner.h"
#include "game/world/Strada_Bomb.h"
#include "game/world/TimeAddTrigger.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Material = std::shared_ptr<engine::Material>;

constexpr float kStartZ = 50.0f;       // where the car starts, as the play scene spawns it
constexpr float kGateReach = 0.75f;    // lane widths either side of the middle the gate covers
constexpr float kBoltHeight = 40.0f;

// Unlit, so the gate and the lightning's ground glow keep their brightness in a dark stage.
Material Glow() { return std::make_shared<engine::Material>(engine::ShaderKind::Unlit, engine::colors::white); }

// The box is centred at half its height, so it stands on the object's origin: one 3.5 high has its
// centre at 1.75. The layer is set on this object alone, not on children added later.
engine::BoxCollider& Trigger(GameObject& object, const Vec3& size) {
  object.SetLayer(WorldLayers::kPlayerTrigger);
  auto* box = object.AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter({0.0f, 0.5f * size.y, 0.0f});
  box->SetTrigger(true);
  return *box;
}

// The mesh goes on a child so that it can be offset or spun without moving the parent's colliders
// and behaviour. `local` is relative to the parent.
GameObject& Model(GameObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh, const Material& material,
                  const Vec3& local = Vec3(0.0f)) {
  GameObject* model = engine::CreateObject(name, &parent.transform());
  model->transform().SetLocalPosition(local);
  LowPolyModel::Attach(*model, std::move(mesh), material);
  return *model;
}

// Reads content.timeGate without testing it, so it may be called only when that is set. With
// 3.5-metre lanes the reach is 2.625 either side, a trigger 5.25 wide.
void TimeGate(const StageContent& content) {
  GameObject* gate = engine::CreateObject("TimeGate");
  const float half = kGateReach * content.laneWidth;
  Trigger(*gate, {2.0f * half, 3.5f, 1.5f});
  auto* trigger = gate->AddComponent<TimeAddTrigger>();
  trigger->bonusSeconds = content.timeGate->seconds;
  trigger->autoPosCycle = content.timeGate->every;
  Model(*gate, "Model", PickupModels::TimeGate(content.timeGate->seconds, content.laneWidth), Glow());
}

void FinishLine(const StageContent& content, int goalLine, const Material& material) {
  GameObject* goal = engine::CreateObject("Goal");
  // The goal distance counts from the car's start, not from the world origin: a goal of 1000
  // stands at z = 1050.
  goal->transform().SetPosition({0.0f, 0.0f, kStartZ + static_cast<float>(goalLine)});
  goal->AddComponent<Goal>();
  // The 1.5 metres added to the road's half-width put the gantry beyond the shoulder: four
  // 3.5-metre lanes with a 2.5-metre shoulder give 9.5, so 11 is passed.
  Model(*goal, "Model", PickupModels::FinishGantry(content.RoadHalfWidth() + 1.5f), material);
}

engine::Template BarrelTemplate(const Material& material) {
  // Built once and captured by the template's function, so barrels share one mesh instead of
  // generating it at every drop.
  auto mesh = HazardModels::Barrel();
  return engine::Template("Barrel", [mesh, material](GameObject& root) {
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(80.0f);
    body->SetDrag(0.2f);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize({0.9f, 1.1f, 0.9f});
    LowPolyModel::Attach(root, mesh, material);
    // A loose object the car takes a hit from (a shove on this stage); it first, so it hears
    // the contact before the barrel vanishes.
    root.AddComponent<PlayerObstacle>();
    root.AddComponent<BarrelBomb>()->rb = body;
    root.SetLayerRecursively(WorldLayers::kLooseObject);
  });
}

// Barrels leave from the helicopter's origin, under its skids.
void ChasingHelicopter(const Material& material) {
  GameObject* object = engine::CreateObject("Helicopter");
  // Starts at z = 40, 10 metres behind the car and 5 metres up.
  object->transform().SetPosition({0.0f, 5.0f, kStartZ - 10.0f});
  object->AddComponent<Helicopter>()->dropping = BarrelTemplate(material);
  GameObject& body = Model(*object, "Model", HazardModels::HelicopterBody(), material, {0.0f, 1.0f, 0.0f});
  // The rotor is a child of the body, which is itself raised by 1, so it turns 3.45 above the
  // helicopter's origin and follows the body's movement. 1500 degrees per second is 250 turns a
  // minute.
  Model(body, "Rotor", HazardModels::HelicopterRotor(), material, {0.0f, 2.45f, 0.3f}).AddComponent<Spinner>()->degreesPerSecond = 1500.0f;
  LowPolyModel model;
  model.AddBox(Vec3(0.3f), Vec3(0.0f), engine::Color(1.0f, 0.1f, 0.1f, 1.0f));
  // A small red box marks the drop point, with the Strada_Bomb component on the marker itself.
  Model(*object, "DropPoint", model.Build(), material).AddComponent<Strada_Bomb>();
}

void Lightning(const StageContent& content) {
  GameObject* object = engine::CreateObject("LightningStriker");
  Trigger(*object, {1.6f, kBoltHeight, 1.6f});
  auto* line = object->AddComponent<engine::LineRenderer>();
  line->startColor = {0.9f, 0.95f, 1.0f, 1.0f};
  line->endColor = {0.55f, 0.65f, 1.0f, 0.85f};
  // Off at first, so no bolt is drawn before the first strike; the striker is given the line just
  // below.
  line->SetEnabled(false);
  auto* striker = object->AddComponent<LightningStriker>();
  striker->lineRenderer = line;
  striker->targetOnRoad = content.lightningOnRoad;
  striker->minFreq = content.lightningEvery;
  LowPolyModel glow;
  glow.AddCylinder(1.8f, 0.03f, {0.0f, 0.03f, 0.0f}, engine::Color(0.75f, 0.85f, 1.0f, 1.0f), engine::kIdentity, 16);
  Model(*object, "Glow", glow.Build(), Glow());
}

}  // namespace

namespace StageHazards {

// A goalLine of 0 or less means no finish line. Testing timeGate here is what lets TimeGate
// dereference it.
void Build(const StageContent& content, int goalLine, const Material& material) {
  if (content.timeGate) TimeGate(content);
  if (goalLine > 0) FinishLine(content, goalLine, material);
  if (content.helicopter) ChasingHelicopter(material);
  if (content.lightning) Lightning(content);
}

}  // namespace StageHazards
