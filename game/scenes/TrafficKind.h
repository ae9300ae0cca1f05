#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// One kind of traffic vehicle from "Stages/TrafficKinds": its box proportions (width,
// height, length in metres), mass, paint choices and whether it is a police car.
struct TrafficKind {
  std::string name;
  bool isCop = false;
  float mass = 1000.0f;
  engine::Vec3 body{1.8f, 0.8f, 4.2f};
  engine::Vec3 cabin{1.6f, 0.6f, 2.0f};
  float cabinOffset = 0.0f;
  std::vector<engine::Vec4> colors;
  bool roofLights = false;

  // Every kind in file order; throws engine::AssetError on malformed data.
  static std::vector<TrafficKind> LoadAll();
  // The kind with this name in `kinds`, or nullptr.
  static const TrafficKind* Find(const std::vector<TrafficKind>& kinds, std::string_view name);
};
