/*
 * Runs the game's real stages and tries small stage files written to a temporary folder. The drive
 * tests build a StageWorld, move the camera along it and check that the road stays whole, traffic
 * reaches the lanes in the right direction and the bonus segment lands on its slot. They set the
 * game manager's level, and where needed the stars, before StageWorld::Build. The file tests put
 * one fault into a good stage file and expect an error that names file and field. These and the
 * seed test make an engine of their own, since asset folder and seed are fixed when it is
 * constructed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/JsonAsset.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StageCatalogue.h"
#include "game/scenes/StageContent.h"
#include "game/scenes/StageWorld.h"
#include "game/world/RoadPooler.h"
#include "game/world/SpawnOnCollision.h"
#include "game/world/TrafficLanes.h"
#include "game/support/LevelNamePrinter.h"
#include "game/support/RoadChecks.h"
#include "game/support/WorldFixture.h"
#include "support/TempDir.h"

namespace {

class StageDriveTest : public WorldFixture, public ::testing::WithParamInterface<LevelName> {};

size_t SparksThrown() {
  std::vector<SpawnOnCollision*> boards;
  // Inactive boards are included because a board that threw sparks may since have been hidden with
  // its segment.
  engine::FindObjectsOfType(boards, true);
  size_t thrown = 0;
  // Each spawn creates one object per template, so a board with 3 spawns and 2 templates adds 6.
  for (const SpawnOnCollision* board : boards) thrown += static_cast<size_t>(board->spawns) * board->spawnTemplates.size();
  return thrown;
}

std::set<const Strada_TrafficCar*> AllCars() {
  std::vector<Strada_TrafficCar*> found;
  // Includes the inactive cars, so one waiting off the road is not mistaken for a destroyed one.
  // Comparing the pointers, not just their number, also notices a car that was replaced by
  // another.
  engine::FindObjectsOfType(found, true);
  return {found.begin(), found.end()};
}

// 120 s down the stage at run speed with no player car: the road stays whole ahead, every
// lane keeps getting traffic, and the run neither creates nor destroys a car or any object but
// the sparks thrown where traffic scrapes the road works.
TEST_P(StageDriveTest, TwoMinutesOfTrafficOnEveryLane) {
  const LevelName stage = GetParam();
  const ScoreManager::LevelData data = StageCatalogue::Load(engine().resources()).at(static_cast<size_t>(stage));
  GameManager& game = MakeGameManager(data.twoWayTraffic, data.trafficSpeed);
  game.currentLevel = stage;
  StartRun();
  const StageWorld world = StageWorld::Build(stage);
  const StageContent& content = world.content;
  ASSERT_TRUE(content.lanes == 4 || content.lanes == 6) << content.lanes;

  PutCamera(0.0f);
  // One frame runs before the baselines are taken, so objects made during that first frame are not
  // counted as growth.
  DriveFrame(55.0f);
  const std::set<const Strada_TrafficCar*> cars = AllCars();
  EXPECT_EQ(cars.size(), static_cast<size_t>(content.TrafficTotal()));
  const size_t objects = engine().scenes().activeScene().objectCount();

  const std::vector<float> lanes = content.LaneCentres();
  std::vector<int> seenOnLane(lanes.size(), 0);
  std::vector<int> oncomingOnLane(lanes.size(), 0);
  const int placedAtStart = world.traffic->carsPlaced;
  // 7200 frames at 55 cover about 6600 metres. The checks run on each 30th frame, which makes 240
  // samples.
  for (int frame = 0; frame < 120 * 60; ++frame) {
    DriveFrame(55.0f);
    if (frame % 30 != 0) continue;
    ExpectContiguousAhead(*world.road, cameraZ());
    for (const Strada_TrafficCar* car : cars) {
      if (!car->gameObject().activeSelf() || car->playerDidCollide) continue;
      const engine::Vec3 p = car->transform().position();
      // Only the 300 metres ahead of the camera count, the stretch a player would see; cars behind
      // it may be waiting to be placed again.
      if (p.z < cameraZ() || p.z > cameraZ() + 300.0f) continue;
      // Takes the closest lane centre, so a car between lanes still counts for exactly one of
      // them.
      const size_t lane = static_cast<size_t>(TrafficLanes::Nearest(lanes, p.x));
      ++seenOnLane[lane];
      // A knocked car may spin; only cruising cars show which way a lane drives.
      if (!car->immobilized && car->transform().forward().z < 0.0f) ++oncomingOnLane[lane];
    }
  }
  for (size_t lane = 0; lane < lanes.size(); ++lane) {
    EXPECT_GT(seenOnLane[lane], 0) << "lane " << lane;
    // On a two-way stage the lanes at x zero or below carry oncoming traffic. The comparison works
    // both ways: such a lane must have shown an oncoming car, and on the other lanes a single one
    // is a failure.
    const bool oncomingLane = data.twoWayTraffic && lanes[lane] <= 0.0f;
    EXPECT_EQ(oncomingOnLane[lane] > 0, oncomingLane) << "lane " << lane;
  }
  EXPECT_GT(world.traffic->carsPlaced - placedAtStart, 100) << "cars keep being re-placed ahead";
  EXPECT_EQ(AllCars(), cars);
  // Growth of the scene must match the sparks exactly, so an object leaked or destroyed by pooling
  // shows up here.
  EXPECT_EQ(engine().scenes().activeScene().objectCount(), objects + SparksThrown());
}

struct StageBonusCase {
  LevelName stage;
  int stars;
};

void PrintTo(const StageBonusCase& c, std::ostream* out) { *out << LevelNameText(c.stage) << " with " << c.stars << " stars"; }

class StageBonusTest : public WorldFixture, public ::testing::WithParamInterface<StageBonusCase> {};

// The stage's own later block never hides the bonus slots reached by recycling (25, 40, 50).
TEST_P(StageBonusTest, BonusSegmentIsPlacedAtItsSlot) {
  const StageBonusCase& c = GetParam();
  GameManager& game = MakeGameManager();
  game.currentLevel = c.stage;
  auto* scores = engine::CreateObject("ScoreManager")->AddComponent<ScoreManager>();
  scores->levelData = StageCatalogue::Load(engine().resources());
  // Has to follow the load above, which replaces the whole table, and come before Build, during
  // which the pooler picks its bonus slot.
  scores->levelData[static_cast<size_t>(c.stage)].stars = c.stars;
  const StageWorld world = StageWorld::Build(c.stage);
  const RoadPooler& road = *world.road;
  // Asserted, not just expected, because front() on an empty list is undefined.
  ASSERT_EQ(road.bonusRoads.size(), 1u);
  const engine::GameObject* bonus = road.bonusRoads.front();
  const float slotZ = static_cast<float>(road.bonusIndex * road.fixedRoadLength);
  PutCamera(0.0f);
  bool placed = false;
  // Ends when the camera reaches the slot, so a bonus that never comes fails the test instead of
  // looping forever. It also means the segment has to be out before the camera gets there.
  while (!placed && cameraZ() < slotZ) {
    DriveFrame(200.0f);
    placed = bonus->activeInHierarchy();
  }
  ASSERT_TRUE(placed) << "bonus slot " << road.bonusIndex << ", later block from " << road.laterRoadsStartIndex;
  EXPECT_FLOAT_EQ(bonus->transform().position().z, slotZ);
}

std::vector<StageBonusCase> AllStagesWithRecycledBonus() {
  std::vector<StageBonusCase> cases;
  for (int stage = 0; stage < kLevelCount; ++stage) {
    // Zero and one star are left out: their default slots 7 and 15 lie within the first twenty
    // segments, which are laid out at the start and not reached by recycling.
    for (int stars : {2, 3, 4}) cases.push_back({static_cast<LevelName>(stage), stars});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, StageBonusTest, ::testing::ValuesIn(AllStagesWithRecycledBonus()),
                         [](const ::testing::TestParamInfo<StageBonusCase>& info) {
                           return std::string(LevelNameText(info.param.stage)) + std::to_string(info.param.stars);
                         });

struct BadStageCase {
  const char* name;
  const char* edit;  // what replaces the "lanes" line of a good stage file
  // Text that must occur in the error message, along with the file's name.
  const char* field;
};

// A stage file with one fault is refused with a message naming the file and the field.
TEST(StageContent, MalformedStageDataNamesFileAndField) {
  // Each edit replaces the whole line that holds both lanes and laneWidth, so it has to repeat
  // whichever of them is meant to stay valid; otherwise the file would have two faults.
  const BadStageCase cases[] = {
      {"no lanes", R"("laneWidth": 3.5,)", "lanes"},
      {"too many lanes", R"("lanes": 12, "laneWidth": 3.5,)", "lanes"},
      {"narrow lanes", R"("lanes": 4, "laneWidth": 1.0,)", "laneWidth"},
      {"unknown rails", R"("lanes": 4, "laneWidth": 3.5, "rails": "rope",)", "rails"},
      {"unknown weather", R"("lanes": 4, "laneWidth": 3.5, "weather": "hail",)", "weather"},
      {"a preset without its fog", R"("lanes": 4, "laneWidth": 3.5, "dayCycle": {"distances": [100], "presets": [
         {"sky": [1, 1, 1], "light": [1, 1, 1], "intensity": 1, "fogDensity": 0.01, "ambient": [1, 1, 1]}]},)", "fog"},
      {"distances falling", R"("lanes": 4, "laneWidth": 3.5, "dayCycle": {"distances": [300, 200], "presets": []},)", "distances"},
      {"a preset without its distance", R"("lanes": 4, "laneWidth": 3.5, "dayCycle": {"distances": [], "presets": [
         {"sky": [1, 1, 1], "light": [1, 1, 1], "intensity": 1, "fog": [1, 1, 1], "fogDensity": 0.01, "ambient": [1, 1, 1]}]},)",
       "distances"},
  };
  const std::string good = R"({
  "lanes": 4, "laneWidth": 3.5,
  "shoulder": 2, "sky": [0.5, 0.6, 0.7], "fog": [0.5, 0.6, 0.7], "fogDensity": 0.01, "ambient": [0.5, 0.5, 0.5],
  "palette": {"asphalt": [0.2, 0.2, 0.2], "paint": [1, 1, 1], "centerLine": [1, 1, 0], "shoulder": [0.5, 0.5, 0.5],
              "rail": [0.7, 0.7, 0.7], "groundLeft": [0.2, 0.5, 0.2], "groundRight": [0.2, 0.5, 0.2]},
  "traffic": {"car": 4},
  "segments": [{"props": [{"prop": "tree", "side": "both", "offset": 2, "spacing": 10, "color": [0, 1, 0]}]}],
  "bonus": {"feature": "arch", "props": []},
  "later": []
})";
  // The six characters replaced are the word with its quotes. This fault sits deep inside a
  // segment's props, where the edits of the lanes line cannot reach.
  const std::string badProp = std::string(good).replace(good.find("\"tree\""), 6, "\"yurt\"");
  for (const BadStageCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "Stages");
    std::string text = good;
    const std::string line = R"("lanes": 4, "laneWidth": 3.5,)";
    // The line must match the text of the good file character for character. If it did not, find
    // would return npos and replace would throw out_of_range.
    text.replace(text.find(line), line.size(), c.edit);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything loads it.
    std::ofstream(dir.path() / "Stages" / "Bad.json") << text;
    std::ofstream(dir.path() / "Stages" / "Good.json") << good;
    std::ofstream(dir.path() / "Stages" / "Prop.json") << badProp;
    engine::EngineConfig config;
    config.assetDir = dir.path();
    engine::Engine engine(config);
    // The control: as the unedited file loads, a refusal of the edited one comes from the edit.
    EXPECT_NO_THROW(StageContent::Load("Good"));
    try {
      StageContent::Load("Bad");
      // Reached only if Load returned normally. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const engine::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find("Bad"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
    EXPECT_THROW(StageContent::Load("Prop"), engine::AssetError);
    EXPECT_THROW(StageContent::Load("Missing"), engine::AssetError);
  }
}

// The stages are listed by hand, unlike those of StageBonusTest, which follow kLevelCount; a new
// stage has to be added here to be driven.
INSTANTIATE_TEST_SUITE_P(EveryStage, StageDriveTest,
                         ::testing::Values(LevelName::MotorBay, LevelName::SunnyCoast, LevelName::TsukiHighway,
                                           LevelName::AsaDistrict, LevelName::SuzumeForest, LevelName::KazeRoad,
                                           LevelName::NeonDaze, LevelName::ChopperChase, LevelName::DuskAndDawn,
                                           LevelName::NowhereBridge, LevelName::DevilsPlains, LevelName::MistyHills),
                         [](const ::testing::TestParamInfo<LevelName>& info) { return std::string(LevelNameText(info.param)); });

}  // namespace

namespace {

// Where every traffic car is after 20 s of the busiest stage in a fresh headless engine.
std::vector<engine::Vec3> TrafficAfterTwentySeconds(uint64_t seed) {
  engine::EngineConfig config;
  config.seed = seed;
  config.assetDir = STRADA_DEFAULT_ASSET_DIR;
  engine::Engine engine(config);
  // Declared after the engine, so it is destroyed before the engine it was built on.
  engine::PhysicsWorld physics(engine);
  engine.scenes().Register("play", [](engine::Scene&) {});
  engine.scenes().LoadSceneNow("play");
  auto* game = engine::CreateObject("GameManager")->AddComponent<GameManager>();
  game->twoWay = true;
  // Marks the run as started by hand, as no countdown plays in this bare scene.
  engine::CreateObject("GamePlay")->AddComponent<Strada_GamePlayHandler>()->gameStarted = true;
  engine::GameObject* camera = engine::CreateObject("Main Camera");
  camera->AddComponent<engine::Camera>();
  const StageWorld world = StageWorld::Build(LevelName::NeonDaze);
  for (int frame = 1; frame <= 20 * 60; ++frame) {
    // The position is computed from the frame number and not added up, so both runs see the same
    // camera path: frame 60 is at 55 metres and the last, 1200, at 1100.
    camera->transform().SetPosition({0.0f, 3.0f, 55.0f * static_cast<float>(frame) / 60.0f});
    engine.Frame();
  }
  std::vector<engine::Vec3> positions;
  // The positions are copied out before Shutdown, so the result does not depend on cars that no
  // longer exist. They keep the pool's order, so runs are compared car by car.
  for (const auto& car : world.traffic->_trafficCars) positions.push_back(car->transform().position());
  engine.Shutdown();
  return positions;
}

TEST(StageWorld, SameSeedSameTraffic) {
  const std::vector<engine::Vec3> first = TrafficAfterTwentySeconds(5);
  EXPECT_EQ(TrafficAfterTwentySeconds(5), first);
  // Guards the check above, which would also pass if the seed had no effect or the traffic never
  // moved.
  EXPECT_NE(TrafficAfterTwentySeconds(6), first);
}

}  // namespace

namespace {

struct BadRoadContentCase {
  const char* name;
  // Only its first occurrence is replaced, so the piece has to be long enough to be unique, such
  // as a lane together with its z.
  const char* from;  // a piece of a good stage file
  const char* to;    // and what it becomes
  const char* field;
};

class RoadContentTest : public ::testing::TestWithParam<BadRoadContentCase> {
 protected:
  // The fault cases lean on these values: four lanes, a junction that permits the crossing, and
  // the storm that permits lightning. Changing one of them can break a case's search text or give
  // it a second fault.
  static constexpr const char* kGood = R"({
  "lanes": 4, "laneWidth": 3.5, "shoulder": 2,
  "sky": [0.5, 0.6, 0.7], "fog": [0.5, 0.6, 0.7], "fogDensity": 0.01, "ambient": [0.5, 0.5, 0.5],
  "palette": {"asphalt": [0.2, 0.2, 0.2], "paint": [1, 1, 1], "centerLine": [1, 1, 0], "shoulder": [0.5, 0.5, 0.5],
              "rail": [0.7, 0.7, 0.7], "groundLeft": [0.2, 0.5, 0.2], "groundRight": [0.2, 0.5, 0.2]},
  "traffic": {"car": 4}, "weather": "storm",
  "timeGate": {"seconds": 3, "every": 200}, "diamondLane": 2, "lightning": {"onRoad": false, "every": 6},
  "segments": [
    {"feature": "junction", "crossing": ["car"], "props": [],
     "hazards": [{"type": "roadworks", "lane": 1, "z": 10, "length": 20}, {"type": "loose", "object": "tyre", "lane": 3, "z": 80}]}
  ],
  "bonus": {"feature": "arch", "props": [], "hazards": [{"type": "gems", "lane": 2, "z": 10, "length": 25}]},
  "later": []
})";

  // Loads `text` as a stage of its own, with the game's traffic kinds beside it.
  static StageContent Load(const TempDir& dir, const std::string& text) {
    std::filesystem::create_directories(dir.path() / "Stages");
    std::filesystem::copy_file(std::filesystem::path(STRADA_DEFAULT_ASSET_DIR) / "Stages" / "TrafficKinds.json",
                               dir.path() / "Stages" / "TrafficKinds.json", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir.path() / "Stages" / "Road.json") << text;
    engine::EngineConfig config;
    config.assetDir = dir.path();
    // The engine lives only for this call; the content is returned by value and outlives it.
    engine::Engine engine(config);
    return StageContent::Load("Road");
  }
};

TEST_F(RoadContentTest, AGoodStageFileSaysWhatItsRoadCarries) {
  TempDir dir;
  const StageContent content = Load(dir, kGood);
  // Asserted because the lines below dereference the optional.
  ASSERT_TRUE(content.timeGate.has_value());
  EXPECT_EQ(content.timeGate->seconds, 3);
  EXPECT_EQ(content.timeGate->every, 200);
  EXPECT_EQ(content.diamondLane, 2);
  EXPECT_FALSE(content.helicopter);
  EXPECT_TRUE(content.lightning);
  EXPECT_FALSE(content.lightningOnRoad);
  EXPECT_EQ(content.lightningEvery, 6.0f);
  ASSERT_EQ(content.segments.front().hazards.size(), 2u);
  EXPECT_EQ(content.segments.front().hazards[1].object, "tyre");
  EXPECT_EQ(content.segments.front().crossing, std::vector<std::string>{"car"});
  EXPECT_EQ(content.segments.front().BarrierRuns(100.0f).size(), 2u) << "the barriers open at the junction";
  EXPECT_EQ(content.bonus.hazards.front().type, "gems");
}

// A stage file with one fault in what its road carries is refused, naming the file and field.
TEST_P(RoadContentTest, NamesFileAndField) {
  const BadRoadContentCase& c = GetParam();
  std::string text = kGood;
  const size_t at = text.find(c.from);
  // Catches a case whose text no longer matches the good file, which would otherwise leave it
  // without its fault.
  ASSERT_NE(at, std::string::npos) << c.from;
  text.replace(at, std::string(c.from).size(), c.to);
  TempDir dir;
  try {
    Load(dir, text);
    ADD_FAILURE() << "accepted";
  } catch (const engine::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("Road"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
  }
}

// Several cases sit just past a limit. Lanes count from zero, so with four of them lane 3 is
// accepted and lane 4 refused, for hazards and diamonds alike. Roadworks at z 90 with length 20
// would end at 110, beyond the 100 metres of a segment.
INSTANTIATE_TEST_SUITE_P(
    Faults, RoadContentTest,
    ::testing::Values(BadRoadContentCase{"UnknownHazard", R"("type": "roadworks")", R"("type": "pothole")", "hazards[0].type"},
                      BadRoadContentCase{"NoSuchLane", R"("lane": 3, "z": 80)", R"("lane": 4, "z": 80)", "hazards[1].lane"},
                      BadRoadContentCase{"PastTheSegment", R"("z": 10, "length": 20)", R"("z": 90, "length": 20)", "hazards[0].length"},
                      BadRoadContentCase{"UnknownLooseObject", R"("object": "tyre")", R"("object": "piano")", "hazards[1].object"},
                      BadRoadContentCase{"CrossingWithoutAJunction", R"("feature": "junction")", R"("feature": "none")", "crossing"},
                      BadRoadContentCase{"UnknownCrossingKind", R"("crossing": ["car"])", R"("crossing": ["tank"])", "crossing[0]"},
                      BadRoadContentCase{"GateWorthNothing", R"("seconds": 3)", R"("seconds": 0)", "timeGate.seconds"},
                      BadRoadContentCase{"GatesTooClose", R"("every": 200)", R"("every": 20)", "timeGate.every"},
                      BadRoadContentCase{"DiamondOffTheRoad", R"("diamondLane": 2)", R"("diamondLane": 4)", "diamondLane"},
                      BadRoadContentCase{"StormNotAnObject", R"("lightning": {"onRoad": false, "every": 6})", R"("lightning": true)", "lightning"},
                      BadRoadContentCase{"StrikesWithoutAPause", R"("every": 6)", R"("every": 0)", "lightning.every"},
                      BadRoadContentCase{"LightningWithoutAStorm", R"("weather": "storm")", R"("weather": "rain")", "lightning"}),
    [](const ::testing::TestParamInfo<BadRoadContentCase>& info) { return std::string(info.param.name); });

}  // namespace
