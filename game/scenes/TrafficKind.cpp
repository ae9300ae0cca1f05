/*
 * Reads the traffic kinds from the JSON asset into plain values, one ReadKind per array element,
 * and looks them up by name in the resulting list.
 */
#include "game/scenes/TrafficKind.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"

namespace {

TrafficKind ReadKind(const engine::JsonAsset& node) {
  TrafficKind kind;
  kind.name = node.String("name");
  kind.isCop = node.Bool("isCop", false);
  kind.mass = node.FloatIn("mass", 50.0f, 100000.0f);
  kind.body = node.Vector3In("body", 0.1f, 30.0f);
  kind.cabin = node.Vector3In("cabin", 0.1f, 30.0f);
  kind.cabinOffset = node.FloatIn("cabinOffset", -30.0f, 30.0f, 0.0f);
  const engine::JsonAsset colors = node.Value("colors");
  // The list bounds are 1 and 64, the same as for the kinds themselves.
  const size_t n = colors.AsListOf(1, 64);
  for (size_t i = 0; i < n; ++i) kind.colors.push_back(colors.At(i).AsColor());
  kind.roofLights = node.Bool("roofLights", false);
  return kind;
}

}  // namespace

std::vector<TrafficKind> TrafficKind::LoadAll() {
  const engine::JsonAsset root = engine::Engine::Get().resources().Load("Stages/TrafficKinds");
  std::vector<TrafficKind> kinds;
  const size_t n = root.ArraySize("kinds", 1, 64);
  for (size_t i = 0; i < n; ++i) kinds.push_back(ReadKind(root.Element("kinds", i)));
  return kinds;
}

// Compares exactly, case included, and the first match wins if a name occurs twice. The result
// points into `kinds`, so it dangles once that vector is destroyed or reallocates.
const TrafficKind* TrafficKind::Find(const std::vector<TrafficKind>& kinds, std::string_view name) {
  for (const TrafficKind& kind : kinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}
