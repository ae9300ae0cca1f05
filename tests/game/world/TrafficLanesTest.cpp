/*
 * Checks lane arithmetic as plain function calls, with no world or cars: a table of lane changes
 * and a few nearest-lane searches.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/world/TrafficLanes.h"

namespace {

struct LaneCase {
  int lanes;
  int from;
  float roll;
  int to;
};

TEST(TrafficLanes, ChangeTargetStaysOnItsCarriageway) {
  // From the middle lane of a three-lane carriageway the roll picks the side: 0.49 goes to the
  // lower index, 0.5 already to the higher. The last row's lane counts give back the starting
  // lane.
  const LaneCase cases[] = {
      {4, 0, 0.9f, 1}, {4, 1, 0.1f, 0}, {4, 2, 0.9f, 3}, {4, 3, 0.1f, 2},
      {6, 0, 0.9f, 1}, {6, 1, 0.49f, 0}, {6, 1, 0.5f, 2}, {6, 2, 0.1f, 1},
      {6, 3, 0.9f, 4}, {6, 4, 0.49f, 3}, {6, 4, 0.5f, 5}, {6, 5, 0.1f, 4},
      {3, 1, 0.1f, 1}, {5, 2, 0.9f, 2}, {7, 3, 0.1f, 3}, {1, 0, 0.1f, 0},
  };
  for (const LaneCase& c : cases) {
    EXPECT_EQ(TrafficLanes::ChangeTarget(c.lanes, c.from, c.roll), c.to)
        << c.lanes << " lanes, from lane " << c.from << ", roll " << c.roll;
  }
}

TEST(TrafficLanes, NearestKeepsTheLowerIndexOnTies) {
  const std::array<float, 4> centres{-5.4f, -1.8f, 1.8f, 5.4f};
  EXPECT_EQ(TrafficLanes::Nearest(centres, -100.0f), 0);
  // 0 lies 1.8 from both lane 1 and lane 2.
  EXPECT_EQ(TrafficLanes::Nearest(centres, 0.0f), 1);
  EXPECT_EQ(TrafficLanes::Nearest(centres, 2.0f), 2);
  EXPECT_EQ(TrafficLanes::Nearest(centres, 40.0f), 3);
  EXPECT_EQ(TrafficLanes::Nearest(std::span<const float>{}, 3.0f), 0);
}

}  // namespace
