#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/world/RoadPooler.h"

// Slots of the placed (active) segments of every pool, in order.
inline std::vector<int> ActiveSlots(const RoadPooler& pooler) {
  const float length = static_cast<float>(pooler.fixedRoadLength);
  std::vector<int> slots;
  for (const auto* list : {&pooler.roads, &pooler.bonusRoads, &pooler.laterRoads}) {
    for (const engine::GameObject* segment : *list) {
      if (segment->activeInHierarchy()) slots.push_back(static_cast<int>(std::lround(segment->transform().position().z / length)));
    }
  }
  std::sort(slots.begin(), slots.end());
  return slots;
}

// Every placed segment sits exactly on a slot; together they cover the slots from under the
// camera far ahead, each slot once.
inline void ExpectContiguousAhead(const RoadPooler& pooler, float cameraZ) {
  const float length = static_cast<float>(pooler.fixedRoadLength);
  for (const auto* list : {&pooler.roads, &pooler.bonusRoads, &pooler.laterRoads}) {
    for (const engine::GameObject* segment : *list) {
      if (!segment->activeInHierarchy()) continue;
      const float z = segment->transform().position().z;
      ASSERT_FLOAT_EQ(z, std::round(z / length) * length) << segment->name();
    }
  }
  const std::vector<int> slots = ActiveSlots(pooler);
  ASSERT_FALSE(slots.empty());
  for (size_t i = 1; i < slots.size(); ++i) ASSERT_EQ(slots[i], slots[i - 1] + 1) << "camera at " << cameraZ;
  ASSERT_LE(static_cast<float>(slots.front()) * length, cameraZ);
  ASSERT_GE(static_cast<float>(slots.back()) * length, cameraZ + 1500.0f);
}
