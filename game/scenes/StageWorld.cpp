/*
 * Turns a stage's data into live objects in the scene. `BuildTraffic` must run first: it fills
 * `content`, `goalLine` and `material`, sets the global atmosphere, and makes the lanes and the
 * traffic pool. `BuildRoad` then reads those members to make the reference segments, the pooler
 * that receives them and the stage-wide hazards. `Build` simply runs the two in that order. Each
 * half holds its own activation batch.
 */
#include "game/scenes/StageWorld.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Objects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/progression/StageCatalogue.h"
#include "game/scenes/RoadSegmentBuilder.h"
#include "game/scenes/SegmentHazards.h"
#include "game/scenes/StageHazards.h"
#include "game/scenes/TrafficCarTemplate.h"
#include "game/scenes/TrafficKind.h"
#include "game/world/RoadPooler.h"
#include "game/world/Strada_TrafficPooling.h"
#include "game/core/WorldLayers.h"

namespace {

// 0 gives "A" and 25 gives "Z"; 26 starts again at "A", so names repeat in longer lists and should
// not be used as unique keys.
std::string Letter(size_t index) { return std::string(1, static_cast<char>('A' + index % 26)); }

// Makes one marker for each lane centre, set apart only by x, and returns them in the order of
// `LaneCentres`.
std::vector<engine::Transform*> BuildLanes(const StageContent& content) {
  engine::GameObject* lanes = engine::CreateObject("Lanes");
  std::vector<engine::Transform*> markers;
  const std::vector<float> centres = content.LaneCentres();
  for (size_t i = 0; i < centres.size(); ++i) {
    engine::GameObject* marker = engine::CreateObject("Lane" + std::to_string(i), &lanes->transform());
    marker->transform().SetPosition({centres[i], 0.0f, 0.0f});
    markers.push_back(&marker->transform());
  }
  return markers;
}

// The references are made before the pooler so they are awake when it copies them.
RoadPooler* BuildRoad(const StageContent& content, const std::shared_ptr<engine::Material>& material) {
  engine::GameObject* references = engine::CreateObject("RoadReferences");
  const RoadSegmentBuilder builder(content, static_cast<float>(StageWorld::kSegmentLength), material);
  const SegmentHazards hazards(content, material);
  // Runs on through the basic, bonus and later segments, so each segment gets a number of its own,
  // starting at 1. Adding a basic segment therefore shifts the numbers of all that are built after
  // it.
  unsigned variant = 0;
  auto build = [&](const std::string& name, const SegmentLook& look, bool bonus = false) {
    engine::GameObject* segment = builder.Build(name, look, ++variant);
    hazards.Add(*segment, look, bonus);
    segment->transform().SetParent(&references->transform(), true);
    return segment;
  };
  std::vector<engine::GameObject*> basic;
  for (size_t i = 0; i < content.segments.size(); ++i) basic.push_back(build("Road" + Letter(i), content.segments[i]));
  engine::GameObject* bonus = build("BonusRoad", content.bonus, true);
  std::vector<RoadPooler::LaterSet> laterSets;
  // Each entry of `later` becomes one set, and the names carry both indices: the second segment of
  // the first set is "LaterRoad0B".
  for (size_t q = 0; q < content.later.size(); ++q) {
    RoadPooler::LaterSet set;
    for (size_t i = 0; i < content.later[q].size(); ++i) {
      set.roadSet.push_back(build("LaterRoad" + std::to_string(q) + Letter(i), content.later[q][i]));
    }
    laterSets.push_back(std::move(set));
  }

  auto* pooler = engine::CreateObject("RoadPooler")->AddComponent<RoadPooler>();
  pooler->roadObjs = std::move(basic);
  pooler->bonusRoad = bonus;
  pooler->laterSets = std::move(laterSets);
  pooler->fixedRoadLength = StageWorld::kSegmentLength;
  // Asks the pooler's own list, because the local one has just been moved from.
  pooler->createLaterRoads = !pooler->laterSets.empty();
  // A stage whose colour cycle goes by distances does not also step it by passed segments.
  pooler->tryColorChange = content.dayCycle.distances.empty();
  return pooler;
}

// Adds one template with its count for each traffic entry, in the order of the stage data. A kind
// that is not in the loaded list throws an error naming the stage and the field, so a misspelt
// name stops the build instead of quietly thinning the traffic.
void BuildTrafficKinds(Strada_TrafficPooling& pool, const StageContent& content, const std::shared_ptr<engine::Material>& material) {
  const std::vector<TrafficKind> kinds = TrafficKind::LoadAll();
  for (const TrafficKindCount& entry : content.traffic) {
    const TrafficKind* kind = TrafficKind::Find(kinds, entry.kind);
    if (!kind) {
      throw engine::AssetError("Stages/" + content.stage + ": field 'traffic." + entry.kind + "': unknown traffic kind");
    }
    pool.trafficCars.push_back({TrafficCarTemplate::Make(*kind, material), entry.count});
  }
}

// These settings are global to the renderer, so they replace whatever the previous scene left. The
// skybox must already exist, as it is used without a test.
void ApplyAtmosphere(const StageAtmosphere& a) {
  engine::RenderSettings& settings = engine::RenderSettings::Get();
  settings.skybox->SetColor(a.sky);
  settings.fog = true;
  settings.fogMode = engine::FogMode::Exponential;
  settings.fogColor = a.fog;
  settings.fogDensity = a.fogDensity;
  settings.ambientMode = engine::AmbientMode::Flat;
  settings.ambientSkyColor = a.ambient;
}

}  // namespace

StageWorld StageWorld::Build(LevelName stage) {
  StageWorld world = BuildTraffic(stage);
  world.BuildRoad();
  return world;
}

StageWorld StageWorld::BuildTraffic(LevelName stage) {
  StageWorld world;
  engine::Resources& resources = engine::Engine::Get().resources();
  world.content = StageContent::Load(LevelNameText(stage));
  // The catalogue is looked up by the enum's number, so its entries must stay in the order of
  // `LevelName`.
  const ScoreManager::LevelData catalogue = StageCatalogue::Load(resources).at(static_cast<size_t>(stage));
  // Replaces the flag in the loaded content before the lanes, the traffic and later the road are
  // built from it.
  world.content.twoWay = catalogue.twoWayTraffic;
  world.goalLine = catalogue.goalLinePos;
  ApplyAtmosphere(world.content.atmosphere);
  // Skipped when there is no physics world at the moment.
  if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Current()) WorldLayers::Configure(*physics);
  // Components wake once everything is wired, whether or not a scene builder is running.
  engine::ActivationBatch batch(engine::Engine::Get());
  world.material = std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::colors::white);
  engine::GameObject* traffic = engine::CreateObject("TrafficPool");
  world.traffic = traffic->AddComponent<Strada_TrafficPooling>();
  world.traffic->lines = BuildLanes(world.content);
  BuildTrafficKinds(*world.traffic, world.content, world.material);
  return world;
}

void StageWorld::BuildRoad() {
  // The batch in `BuildTraffic` ended when that function returned, so this half needs its own.
  engine::ActivationBatch batch(engine::Engine::Get());
  // The leading `::` picks the free function above; without it the name would mean this member
  // function, which takes no arguments.
  road = ::BuildRoad(content, material);
  StageHazards::Build(content, goalLine, material);
}
