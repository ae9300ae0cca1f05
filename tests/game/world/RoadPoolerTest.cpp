/*
 * Builds a RoadPooler over bare named objects and checks where its segments end up: pool size and
 * names, the bonus segment, the block of later segments, each copy's props and the day colour
 * steps. The fixture makes the game and score managers first. A test then sets the stars of the
 * current level and only afterwards calls MakePooler, because the bonus slot is already fixed when
 * that call returns. The placement tests drive the camera forward and note the slot at which a
 * segment turns from inactive to active, so both a wrong place and a second showing are caught.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "game/progression/ScoreManager.h"
#include "game/progression/StageCatalogue.h"
#include "game/world/DayColorChange.h"
#include "game/world/RandomObstacles.h"
#include "game/world/RoadPooler.h"
#include "game/support/RoadChecks.h"
#include "game/support/WorldFixture.h"

namespace {

// Slot divides by this, and no test sets the pooler's own segment length, so the two have to agree
// or each expected slot number would be off.
constexpr float kLength = 100.0f;

class RoadPoolerTest : public WorldFixture {
 protected:
  RoadPoolerTest() {
    engine::ActivationBatch batch(engine());
    game_ = &MakeGameManager();
    scores_ = engine::CreateObject("ScoreManager")->AddComponent<ScoreManager>();
    scores_->levelData = StageCatalogue::Load(engine().resources());
  }

  // Writes the entry of the level the game manager currently holds, so a change of currentLevel
  // has to come before this call.
  void SetStars(int stars) { scores_->levelData[static_cast<size_t>(game_->currentLevel)].stars = stars; }

  // A pooler over `references` plain reference segments, a bonus reference and later sets of
  // the given sizes; `configure` may change fields before the pooler wakes.
  RoadPooler& MakePooler(int references, std::vector<int> laterSets = {},
                         const std::function<void(RoadPooler&)>& configure = {}) {
    // Holds back waking until the function returns. The fields set below, and whatever `configure`
    // changes, are therefore in place when the pooler builds its pool, and the caller gets a
    // pooler that has already built it.
    engine::ActivationBatch batch(engine());
    std::vector<engine::GameObject*> basic;
    // Letters wrap after Z, so names stay distinct up to 26 references; the largest case here uses
    // 25.
    for (int i = 0; i < references; ++i) basic.push_back(engine::CreateObject("Ref" + std::string(1, char('A' + i % 26))));
    engine::GameObject* bonus = engine::CreateObject("Bonus");
    std::vector<RoadPooler::LaterSet> sets;
    for (size_t q = 0; q < laterSets.size(); ++q) {
      RoadPooler::LaterSet set;
      for (int i = 0; i < laterSets[q]; ++i) set.roadSet.push_back(engine::CreateObject("Later" + std::to_string(q) + "_" + std::to_string(i)));
      sets.push_back(set);
    }
    // Made after its references, as a scene lists them, so they are awake when it copies them.
    auto* pooler = engine::CreateObject("RoadPooler")->AddComponent<RoadPooler>();
    pooler->roadObjs = basic;
    pooler->bonusRoad = bonus;
    pooler->laterSets = sets;
    // With no later sets the flag goes off as well, which is the setup
    // NoLaterSetsMeansTheBlockNeverComes relies on.
    pooler->createLaterRoads = !laterSets.empty();
    if (configure) configure(*pooler);
    return *pooler;
  }

  // Rounds to the nearest slot, so a small float error in z does not drop a segment into the slot
  // before: z 699.99 still gives 7.
  static int Slot(const engine::GameObject* segment) {
    return static_cast<int>(std::lround(segment->transform().position().z / kLength));
  }

  GameManager* game_ = nullptr;
  ScoreManager* scores_ = nullptr;
};

// The references are copied in whole passes until there are at least twenty copies: 3 references
// take seven passes for 21, 7 take three passes for 21, and 25 need just one. A single reference
// is the exception with 2 copies, and no references give an empty pool.
struct PoolSizeCase {
  int references;
  size_t copies;
};

void PrintTo(const PoolSizeCase& c, std::ostream* out) { *out << c.references << " references, " << c.copies << " copies"; }

class RoadPoolSizeTest : public RoadPoolerTest, public ::testing::WithParamInterface<PoolSizeCase> {};

TEST_P(RoadPoolSizeTest, PoolHoldsAtLeastTwentyCopiesNamedAfterTheirReference) {
  RoadPooler& pooler = MakePooler(GetParam().references);
  ASSERT_EQ(pooler.roads.size(), GetParam().copies);
  for (size_t i = 0; i < pooler.roads.size(); ++i) {
    // With no diamonds yet the bonus segment is inserted at slot 7 of a pool that long.
    const bool shifted = pooler.roads.size() > 7 && i >= 7;
    // Copy 6 sits at slot 6 but copy 7 at slot 8, since the bonus segment takes slot 7. A pool of
    // 2 is too short for the insertion, so its copies keep their own index.
    EXPECT_EQ(Slot(pooler.roads[i]), static_cast<int>(i) + (shifted ? 1 : 0));
    EXPECT_EQ(&pooler.roads[i]->transform().parent()->gameObject(), pooler.roadPoolRoot->FindChild("basic"));
  }
  // The first pass follows the scene order.
  for (int i = 0; i < std::min(GetParam().references, static_cast<int>(pooler.roads.size())); ++i) {
    // The number is the copy's position counted from one, so the first three are 1RefA, 2RefB and
    // 3RefC.
    EXPECT_EQ(pooler.roads[static_cast<size_t>(i)]->name(), std::to_string(i + 1) + "Ref" + std::string(1, char('A' + i)));
  }
  for (engine::GameObject* reference : pooler.roadObjs) EXPECT_FALSE(reference->activeSelf());
  EXPECT_FALSE(pooler.bonusRoad->activeSelf());
  EXPECT_EQ(pooler.bonusRoads.front()->name(), "Bonus");
}

INSTANTIATE_TEST_SUITE_P(References, RoadPoolSizeTest,
                         ::testing::Values(PoolSizeCase{0, 0}, PoolSizeCase{1, 2}, PoolSizeCase{2, 20}, PoolSizeCase{3, 21},
                                           PoolSizeCase{7, 21}, PoolSizeCase{20, 20}, PoolSizeCase{25, 25}),
                         [](const ::testing::TestParamInfo<PoolSizeCase>& info) {
                           return std::to_string(info.param.references) + "References";
                         });

// The table is indexed by stars. Expected results at its edges: five stars are past the last entry
// and give no bonus, a table of two entries is passed over for the default slot 15, and the low
// entry 1 for one star comes out as slot 3.
struct BonusCase {
  int stars;
  std::vector<int> table;
  int slot;  // -1: no bonus segment
};

void PrintTo(const BonusCase& c, std::ostream* out) {
  *out << c.stars << " diamonds";
  if (!c.table.empty()) *out << ", slot table " << ::testing::PrintToString(c.table);
  *out << ", bonus at slot " << c.slot;
}

class RoadBonusTest : public RoadPoolerTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(RoadBonusTest, BonusSegmentAppearsOnceAtTheSlotItsDiamondsGive) {
  const BonusCase& c = GetParam();
  SetStars(c.stars);
  // A value no bonus slot produces, so the five-star case can tell that the pooler left the field
  // alone.
  game_->currentBonusDist = -1.0f;
  RoadPooler& pooler = MakePooler(2, {}, [&c](RoadPooler& p) {
    if (!c.table.empty()) p.bonusIndexes = c.table;
  });
  if (c.slot < 0) {
    EXPECT_TRUE(pooler.bonusRoads.empty());
    EXPECT_EQ(game_->currentBonusDist, -1.0f);
    return;
  }
  // Integer division comes before the cast, so slot 7 gives 0, 25 gives 2 and 50 gives 5.
  EXPECT_EQ(game_->currentBonusDist, static_cast<float>(c.slot / 10));
  ASSERT_EQ(pooler.bonusRoads.size(), 1u);
  const engine::GameObject* bonus = pooler.bonusRoads.front();
  std::vector<int> placements;
  bool wasActive = false;
  PutCamera(0.0f);
  // 7000 is slot 70, well past the highest expected slot 50, which leaves room for a wrongly
  // repeated bonus to show up.
  while (cameraZ() < 7000.0f) {
    DriveFrame(150.0f);
    const bool active = bonus->activeInHierarchy();
    // Only the change to active is recorded, not each frame the segment is visible. As wasActive
    // starts false, a segment already out on the first frame counts too.
    if (active && !wasActive) placements.push_back(Slot(bonus));
    wasActive = active;
    ExpectContiguousAhead(pooler, cameraZ());
  }
  EXPECT_EQ(placements, std::vector<int>{c.slot});
}

INSTANTIATE_TEST_SUITE_P(Diamonds, RoadBonusTest,
                         ::testing::Values(BonusCase{0, {}, 7}, BonusCase{1, {}, 15}, BonusCase{2, {}, 25},
                                           BonusCase{3, {}, 40}, BonusCase{4, {}, 50}, BonusCase{5, {}, -1},
                                           BonusCase{1, {0, 1, 2, 40, 50}, 3}, BonusCase{1, {4, 9}, 15}),
                         [](const ::testing::TestParamInfo<BonusCase>& info) {
                           // Three cases have one star, and test names within a suite must be
                           // unique, so the table's length picks a suffix to tell them apart.
                           const char* table = info.param.table.empty() ? "" : (info.param.table.size() == 5 ? "LowTable" : "ShortTable");
                           return std::to_string(info.param.stars) + "Diamonds" + table;
                         });

struct LaterCase {
  int stars;
  int blockStart;
};

void PrintTo(const LaterCase& c, std::ostream* out) { *out << c.stars << " diamonds, later block from slot " << c.blockStart; }

class RoadLaterTest : public RoadPoolerTest, public ::testing::WithParamInterface<LaterCase> {};

TEST_P(RoadLaterTest, LaterBlockIsPlacedOnceAfterThePool) {
  SetStars(GetParam().stars);
  // Sets of 2 and 1 are flattened into three later segments, expected in consecutive slots: 22, 23
  // and 24 without stars, 21, 22 and 23 with two.
  RoadPooler& pooler = MakePooler(2, {2, 1});
  ASSERT_EQ(pooler.laterRoads.size(), 3u);
  EXPECT_EQ(pooler.laterRoadsStartIndex, GetParam().blockStart);
  EXPECT_NE(pooler.roadPoolRoot->FindChild("later0"), nullptr);
  EXPECT_NE(pooler.roadPoolRoot->FindChild("later1"), nullptr);
  std::map<const engine::GameObject*, std::vector<int>> placements;
  std::map<const engine::GameObject*, bool> wasActive;
  PutCamera(0.0f);
  while (cameraZ() < 8000.0f) {
    DriveFrame(150.0f);
    for (const engine::GameObject* later : pooler.laterRoads) {
      const bool active = later->activeInHierarchy();
      if (active && !wasActive[later]) placements[later].push_back(Slot(later));
      wasActive[later] = active;
    }
    ExpectContiguousAhead(pooler, cameraZ());
  }
  for (size_t i = 0; i < pooler.laterRoads.size(); ++i) {
    // A segment that never appeared has no entry, so the lookup yields an empty list and the
    // comparison fails as it should.
    EXPECT_EQ(placements[pooler.laterRoads[i]], std::vector<int>{GetParam().blockStart + static_cast<int>(i)});
    EXPECT_FALSE(pooler.laterRoads[i]->activeSelf()) << "hidden again once passed";
  }
}

// Bonus slot 7 is inserted into the laid-out pool and pushes the block one slot on.
INSTANTIATE_TEST_SUITE_P(Diamonds, RoadLaterTest, ::testing::Values(LaterCase{0, 22}, LaterCase{2, 21}),
                         [](const ::testing::TestParamInfo<LaterCase>& info) {
                           return std::to_string(info.param.stars) + "Diamonds";
                         });

TEST_F(RoadPoolerTest, NoLaterSetsMeansTheBlockNeverComes) {
  RoadPooler& pooler = MakePooler(2);
  EXPECT_EQ(pooler.laterRoadsStartIndex, -999);
}

// Each copy shows a random half of its own props, never the reference's.
TEST_F(RoadPoolerTest, CopiesRandomiseTheirOwnObstacles) {
  // The props are attached in `configure`, before the pooler wakes, so they are already children
  // of the references when these are copied.
  RoadPooler& pooler = MakePooler(2, {}, [](RoadPooler& p) {
    for (engine::GameObject* reference : p.roadObjs) {
      auto* obstacles = reference->AddComponent<RandomObstacles>();
      for (int i = 0; i < 4; ++i) obstacles->obstacles.push_back(engine::CreateObject("Prop" + std::to_string(i), &reference->transform()));
    }
  });
  int shown = 0;
  int total = 0;
  for (engine::GameObject* copy : pooler.roads) {
    const auto* obstacles = copy->GetComponent<RandomObstacles>();
    ASSERT_EQ(obstacles->obstacles.size(), 4u);
    for (engine::GameObject* prop : obstacles->obstacles) {
      // The copied list has to point at the copy's own children; if it still pointed at the
      // reference's props, switching them would affect the wrong object.
      EXPECT_EQ(&prop->transform().parent()->gameObject(), copy);
      shown += prop->activeSelf();
      ++total;
    }
  }
  // Two references make 20 copies with 80 props, so 21 to 59 may show. That is wide enough for a
  // random half, yet fails if all or none are shown.
  EXPECT_GT(shown, total / 4);
  EXPECT_LT(shown, total * 3 / 4);
}

TEST_F(RoadPoolerTest, DayColourStepsEveryFifthRecycledSegment) {
  auto* colors = engine::CreateObject("DayColors")->AddComponent<DayColorChange>();
  colors->dayColors.resize(4);
  // Turns off the component's own stepping by distance, so that the steps seen come from the
  // pooler's count.
  colors->changeByDistance = false;
  RoadPooler& pooler = MakePooler(2, {}, [](RoadPooler& p) { p.tryColorChange = true; });
  std::vector<int> stepsAt;
  int seen = 0;
  PutCamera(0.0f);
  // Stops just after the third step. With four colours the index goes from 0 to 3 and does not
  // need to wrap.
  while (pooler.totalRoadsPassed < 16) {
    DriveFrame(150.0f);
    if (colors->currentDayColor != seen) {
      seen = colors->currentDayColor;
      stepsAt.push_back(pooler.totalRoadsPassed);
    }
  }
  EXPECT_EQ(stepsAt, (std::vector<int>{5, 10, 15}));
}

}  // namespace
