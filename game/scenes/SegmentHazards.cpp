/*
 * Puts the hazards, pickups, crossing cars and barrier guards of a stage onto its road segments.
 * The constructor prepares the shared meshes, materials and crossing car models once; Add then
 * places objects on one segment and only reuses them. Each hazard becomes a group of its own, and
 * the groups are handed to the segment's RandomObstacles. Positions are local to the segment, with
 * x across the road from its centre and z along it.
 */
#include "game/scenes/SegmentHazards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/WorldLayers.h"
#include "game/scenes/EffectTemplates.h"
#include "game/scenes/HazardModels.h"
#include "game/scenes/LowPolyModel.h"
#include "game/scenes/PickupModels.h"
#include "game/scenes/StageContent.h"
#include "game/scenes/TrafficKind.h"
#include "game/world/BonusTrigger.h"
#include "game/world/Collectible.h"
#include "game/world/CrossTraffic.h"
#include "game/world/Obstacle.h"
#include "game/world/PlayerObstacle.h"
#include "game/world/RandomObstacles.h"
#include "game/world/SpawnOnCollision.h"
#include "game/world/Spinner.h"
#include "game/world/Strada_BarrierCollisionProtector.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kConeSpacing = 6.0f;
constexpr float kGemSpacing = 5.0f;
constexpr float kRailWidth = 0.5f;  // as the road builder draws it
constexpr float kGuardInside = 0.3f;  // how far the barrier guard reaches onto the road
// Metres past the barrier a crossing car starts: far enough that it is out on the road for a
// short part of each trip, its timer cutting the trip short on the far side.
constexpr float kCrossingStartBeyond = 40.0f;
constexpr float kRailcarStartBeyond = 45.0f;

// The size is that of the collision box, with y as the height; the visible mesh is chosen
// separately in Loose.
struct LooseKind {
  const char* name;
  float mass;
  Vec3 size;
};

constexpr LooseKind kLooseKinds[] = {
    {"crate", 40.0f, {1.0f, 0.8f, 1.0f}},
    {"tyre", 20.0f, {0.9f, 0.32f, 0.9f}},
    {"rock", 120.0f, {1.2f, 0.8f, 1.1f}},
    {"cone", 5.0f, {0.5f, 0.75f, 0.5f}},
};

// An unknown or empty name gives the first entry, the crate, so the crate has to stay first in the
// table.
const LooseKind& LooseKindOf(const std::string& name) {
  for (const LooseKind& kind : kLooseKinds) {
    if (name == kind.name) return kind;
  }
  return kLooseKinds[0];
}

// Raises the box by half its height so that it stands on the object's origin: a crate 0.8 high
// gets its centre at 0.4 and spans 0 to 0.8. Objects can therefore be placed at ground level.
engine::BoxCollider& AddBox(GameObject& object, const Vec3& size, bool trigger) {
  auto* box = object.AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter({0.0f, 0.5f * size.y, 0.0f});
  box->SetTrigger(trigger);
  return *box;
}

// The position is relative to the parent. The layer is set on this object alone, so nested
// children each need theirs passed in.
GameObject& Child(GameObject& parent, const std::string& name, const Vec3& local, int layer) {
  GameObject* child = engine::CreateObject(name, &parent.transform());
  child->transform().SetLocalPosition(local);
  child->SetLayer(layer);
  return *child;
}

// A thin disc raised slightly off the ground, so it does not coincide with the road surface.
std::shared_ptr<engine::Mesh> Halo() {
  LowPolyModel m;
  m.AddCylinder(1.3f, 0.03f, Vec3(0.0f, 0.02f, 0.0f), engine::Color(0.3f, 0.9f, 1.0f, 1.0f), engine::kIdentity, 16);
  return m.Build();
}

}  // namespace

SegmentHazards::SegmentHazards(const StageContent& stage, std::shared_ptr<engine::Material> material)
    : stage_(stage),
      material_(std::move(material)),
      glow_(std::make_shared<engine::Material>(engine::ShaderKind::Unlit, engine::colors::white)),
      cone_(HazardModels::Cone()),
      board_(HazardModels::BarrierBoard(stage.laneWidth - 0.4f)),
      crate_(HazardModels::Crate()),
      tyre_(HazardModels::Tyre()),
      rock_(HazardModels::Rock()),
      diamond_(PickupModels::Diamond()),
      gem_(PickupModels::Gem()),
      halo_(Halo()),
      sparks_(EffectTemplates::Sparks()) {
  const std::vector<TrafficKind> kinds = TrafficKind::LoadAll();
  // Builds one model per distinct crossing name, skipping names already present. Each name must be
  // among the loaded traffic kinds, since the result of Find is dereferenced directly.
  auto needs = [&](const SegmentLook& look) {
    for (const std::string& name : look.crossing) {
      if (crossingModels_.count(name) == 0) crossingModels_.emplace(name, TrafficCarModel(*TrafficKind::Find(kinds, name), material_));
    }
  };
  for (const SegmentLook& look : stage.segments) needs(look);
  // The bonus look and the later sets are gathered too, because CrossingCar looks models up with
  // at(), which throws for a name that was not prepared here.
  needs(stage.bonus);
  for (const auto& set : stage.later) {
    for (const SegmentLook& look : set) needs(look);
  }
}

// The lane is an index from 0 into the stage's lane centres and is not range-checked, so stage
// data must keep it within the lane count.
float SegmentHazards::LaneX(int lane) const { return stage_.LaneCentres()[static_cast<size_t>(lane)]; }

void SegmentHazards::Add(GameObject& segment, const SegmentLook& look, bool bonus) const {
  std::vector<GameObject*> placements;
  for (const HazardPlacement& hazard : look.hazards) placements.push_back(&Placement(segment, hazard));
  // A segment without hazards gets no RandomObstacles at all. The component receives whole groups,
  // so one entry stands for a complete roadworks or a full row of gems.
  if (!placements.empty()) segment.AddComponent<RandomObstacles>()->obstacles = std::move(placements);
  for (size_t i = 0; i < look.crossing.size(); ++i) CrossingCar(segment, look, i);
  Guards(segment, look);
  if (bonus) Diamond(segment);
}

GameObject& SegmentHazards::Placement(GameObject& segment, const HazardPlacement& hazard) const {
  // The group stays at the segment's origin, so the hazard's z and the lane's x can be used
  // unchanged for its children.
  GameObject& group = Child(segment, hazard.type, Vec3(0.0f), segment.layer());
  const float x = LaneX(hazard.lane);
  if (hazard.type == "roadworks") {
    Roadworks(group, x, hazard);
  } else if (hazard.type == "loose") {
    Loose(group, x, hazard);
  } else {
    Gems(group, x, hazard);
  }
  return group;
}

// A closed stretch of lane: cones across its mouth and along both edges, a barrier board
// behind the first cones and another at the far end.
void SegmentHazards::Roadworks(GameObject& group, float x, const HazardPlacement& hazard) const {
  // Keeps the outer cones 0.35 inside the lane edges. For a lane 3.5 wide, half is 1.4 and the
  // four mouth cones stand at -1.4, -0.47, 0.47 and 1.4 from the lane's centre.
  const float half = 0.5f * stage_.laneWidth - 0.35f;
  for (int i = 0; i < 4; ++i) Cone(group, {x - half + static_cast<float>(i) * (2.0f * half / 3.0f), 0.0f, hazard.z});
  const float end = hazard.z + hazard.length;
  // Starts one spacing in, as the mouth already has its cones, and stops before the end. A stretch
  // from 30 with length 20 gets pairs at 36, 42 and 48; a length of 6 or less gets none.
  for (float z = hazard.z + kConeSpacing; z < end; z += kConeSpacing) {
    for (float side : {-1.0f, 1.0f}) Cone(group, {x + side * half, 0.0f, z});
  }
  Board(group, {x, 0.0f, hazard.z + 3.0f});
  // Short closures keep only the first board. With length 12 the boards stand 3 and 11 past the
  // mouth.
  if (hazard.length > 10.0f) Board(group, {x, 0.0f, end - 1.0f});
}

// The box is a trigger and the body kinematic, so a cone is detected without physically stopping
// the car or being moved by forces.
void SegmentHazards::Cone(GameObject& group, const Vec3& at) const {
  GameObject& cone = Child(group, "Cone", at, WorldLayers::kObstacle);
  cone.AddComponent<engine::Rigidbody>()->SetKinematic(true);
  AddBox(cone, {0.5f, 0.75f, 0.5f}, true);
  cone.AddComponent<Obstacle>()->fragile = true;
  LowPolyModel::Attach(cone, cone_, material_);
}

void SegmentHazards::Board(GameObject& group, const Vec3& at) const {
  GameObject& board = Child(group, "Barrier", at, WorldLayers::kObstacle);
  board.AddComponent<engine::Rigidbody>()->SetKinematic(true);
  // Solid, unlike the cones. The width repeats the one given to the board mesh in the constructor,
  // so change both together.
  AddBox(board, {stage_.laneWidth - 0.4f, 1.3f, 0.4f}, false);
  board.AddComponent<Obstacle>();
  board.AddComponent<SpawnOnCollision>()->spawnTemplates = {sparks_};
  LowPolyModel::Attach(board, board_, material_);
}

void SegmentHazards::Loose(GameObject& group, float x, const HazardPlacement& hazard) const {
  const LooseKind& kind = LooseKindOf(hazard.object);
  // Set slightly above the ground so the box does not start out touching the road.
  GameObject& object = Child(group, kind.name, {x, 0.02f, hazard.z}, WorldLayers::kLooseObject);
  // Not kinematic, so a hit moves the object according to its mass; the two drags then bring it to
  // rest.
  auto* body = object.AddComponent<engine::Rigidbody>();
  body->SetMass(kind.mass);
  body->SetDrag(1.0f);
  body->SetAngularDrag(4.0f);
  AddBox(object, kind.size, false);
  object.AddComponent<PlayerObstacle>();
  const std::string name = hazard.object;
  // This choice must agree with the table of loose kinds, since mass and box come from there. Both
  // fall back to the crate for an unknown name, and a new kind has to be added in both places.
  const auto& mesh = name == "tyre" ? tyre_ : name == "rock" ? rock_ : name == "cone" ? cone_ : crate_;
  LowPolyModel::Attach(object, mesh, material_);
}

void SegmentHazards::Gems(GameObject& group, float x, const HazardPlacement& hazard) const {
  // The end is included: z 10 with length 20 gives gems at 10, 15, 20, 25 and 30, and length 0
  // still gives one.
  for (float z = hazard.z; z <= hazard.z + hazard.length; z += kGemSpacing) {
    GameObject& gem = Child(group, "Gem", {x, 0.0f, z}, WorldLayers::kPlayerTrigger);
    AddBox(gem, {1.2f, 2.0f, 1.2f}, true);
    gem.AddComponent<Collectible>();
    // The spinner sits on a child so that the trigger box on the parent does not turn with the
    // gem.
    GameObject& model = Child(gem, "Model", {0.0f, 1.0f, 0.0f}, WorldLayers::kPlayerTrigger);
    model.AddComponent<Spinner>()->degreesPerSecond = 160.0f;
    LowPolyModel::Attach(model, gem_, glow_);
  }
}

// The stage's diamond, hovering over its lane in the middle of the segment.
void SegmentHazards::Diamond(GameObject& segment) const {
  GameObject& diamond = Child(segment, "Diamond", {LaneX(stage_.diamondLane), 0.0f, 0.5f * StageContent::kSegmentLength},
                              WorldLayers::kPlayerTrigger);
  AddBox(diamond, {2.4f, 3.0f, 2.4f}, true);
  diamond.AddComponent<BonusTrigger>();
  GameObject& gem = Child(diamond, "Gem", {0.0f, 1.6f, 0.0f}, WorldLayers::kPlayerTrigger);
  // Scales the gem alone; on the parent it would enlarge the trigger and the halo as well.
  gem.transform().SetLocalScale(engine::Vec3(1.6f));
  gem.AddComponent<Spinner>()->degreesPerSecond = 120.0f;
  LowPolyModel::Attach(gem, diamond_, glow_);
  LowPolyModel::Attach(Child(diamond, "Halo", Vec3(0.0f), WorldLayers::kPlayerTrigger), halo_, glow_);
}

// Crossing cars take turns from the left and the right, facing across the road.
void SegmentHazards::CrossingCar(GameObject& segment, const SegmentLook& look, size_t index) const {
  const TrafficCarModel& model = crossingModels_.at(look.crossing[index]);
  const bool fromLeft = index % 2 == 0;
  const float beyond = look.feature == "railway" ? kRailcarStartBeyond : kCrossingStartBeyond;
  // The car is turned sideways, so its length lies along x, and adding half of it puts the nose
  // exactly the chosen distance past the rail. With a half road of 7 and a car 4 long, x is 7 +
  // 0.5 + 40 + 2 = 49.5.
  const float x = stage_.RoadHalfWidth() + kRailWidth + beyond + 0.5f * model.kind().body.z;
  const float mid = 0.5f * (SegmentLook::kCrossingFrom + SegmentLook::kCrossingTo);
  // Cars from the left cross before the middle of the crossing and cars from the right after it,
  // each pair 2 closer in. Indexes 0 to 5 give offsets of -5, +5, -3, +3, -1 and +1; the division
  // is a whole-number one.
  const float z = mid + (fromLeft ? -1.0f : 1.0f) * (5.0f - 2.0f * static_cast<float>(index / 2));
  GameObject& car = Child(segment, "CrossingCar", {fromLeft ? -x : x, 0.0f, z}, WorldLayers::kTrafficCar);
  car.transform().SetLocalRotation(engine::EulerDegrees(0.0f, fromLeft ? 90.0f : -90.0f, 0.0f));
  model.Build(car);
  // Added last, when the car already stands at its start and faces across the road.
  car.AddComponent<CrossTraffic>();
}

// Just inside each barrier, for the length of each stretch of barrier.
void SegmentHazards::Guards(GameObject& segment, const SegmentLook& look) const {
  const float rh = stage_.RoadHalfWidth();
  // The box covers the rail and reaches 0.3 onto the road. With a half road of 7 it is 0.8 wide,
  // centred at 7.1, and spans 6.7 to 7.5.
  const float width = kGuardInside + kRailWidth;
  // Each run holds its start in x and its end in y, measured along the segment, so gaps in the
  // barrier get no guard.
  for (const engine::Vec2& run : look.BarrierRuns(StageContent::kSegmentLength)) {
    for (float side : {-1.0f, 1.0f}) {
      GameObject& guard = Child(segment, side < 0.0f ? "GuardLeft" : "GuardRight",
                                {side * (rh - kGuardInside + 0.5f * width), 0.0f, 0.5f * (run.x + run.y)}, WorldLayers::kPlayerTrigger);
      AddBox(guard, {width, 2.0f, run.y - run.x}, true);
      // Tells the guard which side of the road it protects; it must match the sign used for its
      // position.
      guard.AddComponent<Strada_BarrierCollisionProtector>()->collisionSide = side < 0.0f ? CollisionSide::Left : CollisionSide::Right;
    }
  }
}
