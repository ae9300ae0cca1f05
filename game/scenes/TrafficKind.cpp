#include "game/scenes/TrafficKind.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"

namespace {

engine::Vec3 PositiveSize(const engine::JsonAsset& node, std::string_view field) {
  const engine::Vec3 v = node.Vector3(field);
  if (!(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f)) node.Fail(field, "every size must be above 0");
  return v;
}

engine::Vec4 ColorAt(const engine::JsonAsset& node, std::string_view field, size_t index) {
  const nlohmann::json& c = node.json().at(std::string(field)).at(index);
  const bool shaped = c.is_array() && (c.size() == 3 || c.size() == 4);
  if (!shaped || !std::all_of(c.begin(), c.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
    node.Fail(std::string(field) + "[" + std::to_string(index) + "]", "expected [r, g, b] or [r, g, b, a]");
  }
  return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() == 4 ? c[3].get<float>() : 1.0f};
}

TrafficKind ReadKind(const engine::JsonAsset& node) {
  TrafficKind kind;
  kind.name = node.String("name");
  kind.isCop = node.Bool("isCop", false);
  kind.mass = node.Float("mass");
  if (!(kind.mass > 0.0f)) node.Fail("mass", "must be above 0");
  kind.body = PositiveSize(node, "body");
  kind.cabin = PositiveSize(node, "cabin");
  kind.cabinOffset = node.Float("cabinOffset", 0.0f);
  const size_t n = node.ArraySize("colors");
  if (n == 0) node.Fail("colors", "needs at least one colour");
  for (size_t i = 0; i < n; ++i) kind.colors.push_back(ColorAt(node, "colors", i));
  kind.roofLights = node.Bool("roofLights", false);
  return kind;
}

}  // namespace

std::vector<TrafficKind> TrafficKind::LoadAll() {
  const engine::JsonAsset root = engine::Engine::Get().resources().Load("Stages/TrafficKinds");
  std::vector<TrafficKind> kinds;
  const size_t n = root.ArraySize("kinds");
  for (size_t i = 0; i < n; ++i) kinds.push_back(ReadKind(root.Element("kinds", i)));
  return kinds;
}

const TrafficKind* TrafficKind::Find(const std::vector<TrafficKind>& kinds, std::string_view name) {
  for (const TrafficKind& kind : kinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}
