#include "game/scenes/StageContent.h"

#include <array>
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/QuotedValue.h"
#include "game/scenes/RoadsideProps.h"

namespace {

constexpr std::array<std::string_view, 5> kFeatures{"none", "arch", "bridge", "tunnel", "overpass"};
constexpr std::array<std::string_view, 4> kRails{"metal", "concrete", "wood", "neon"};
constexpr float kSegmentMetres = 100.0f;  // a prop row starts within its segment
constexpr int kMostCarsOfAKind = 100;
constexpr int kMostCars = 200;  // far more than a road holds; the pool makes them all at the start
constexpr std::array<std::string_view, 4> kWeathers{"clear", "rain", "storm", "snow"};

template <size_t N>
std::string OneOf(const engine::JsonAsset& node, std::string_view field, const std::array<std::string_view, N>& allowed,
                  std::string fallback) {
  std::string value = node.String(field, std::move(fallback));
  if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) node.Fail(field, "unknown value " + engine::QuotedValue(value));
  return value;
}

PropRow ReadPropRow(const engine::JsonAsset& node) {
  PropRow row;
  row.prop = node.String("prop");
  if (!RoadsideProps::IsKnown(row.prop)) node.Fail("prop", "unknown prop " + engine::QuotedValue(row.prop));
  const std::string side = node.String("side");
  if (side != "left" && side != "right" && side != "both") node.Fail("side", "expected left, right or both");
  row.left = side != "right";
  row.right = side != "left";
  row.offset = node.FloatIn("offset", 0.0f, 200.0f);
  // At least a metre apart and starting inside the segment, so a row is at most 100 props.
  row.spacing = node.FloatIn("spacing", 1.0f, 1000.0f, 10.0f);
  row.phase = node.FloatIn("phase", 0.0f, kSegmentMetres, 0.0f);
  row.color = node.Color("color");
  row.accent = node.Has("accent") ? node.Color("accent") : row.color;
  return row;
}

SegmentLook ReadSegment(const engine::JsonAsset& node) {
  SegmentLook look;
  look.feature = OneOf(node, "feature", kFeatures, "none");
  look.featureColor = node.Has("color") ? node.Color("color") : engine::Vec4(1.0f);
  const size_t n = node.ArraySize("props", 0, 64);
  for (size_t i = 0; i < n; ++i) look.props.push_back(ReadPropRow(node.Element("props", i)));
  return look;
}

StagePalette ReadPalette(const engine::JsonAsset& node) {
  return {node.Color("asphalt"), node.Color("paint"),     node.Color("centerLine"), node.Color("shoulder"),
          node.Color("rail"),    node.Color("groundLeft"), node.Color("groundRight")};
}

DayColorChange::DayColor ReadPreset(const engine::JsonAsset& node) {
  DayColorChange::DayColor preset;
  preset.skyboxTintColor = node.Color("sky");
  preset.lightColor = node.Color("light");
  preset.lightIntensity = node.FloatIn("intensity", 0.0f, 10.0f);
  preset.fogColor = node.Color("fog");
  preset.fogDensity = node.FloatIn("fogDensity", 0.0f, 1.0f);
  // The horizon and the ground take the sky's ambient light, dimmed, unless given.
  preset.ambientSkyColor = node.Color("ambient");
  preset.ambientEquatorColor = node.Has("equator") ? node.Color("equator") : StageAtmosphere::Equator(preset.ambientSkyColor);
  preset.ambientGroundColor = node.Has("ground") ? node.Color("ground") : StageAtmosphere::Ground(preset.ambientSkyColor);
  return preset;
}

StageDayCycle ReadDayCycle(const engine::JsonAsset& node) {
  StageDayCycle cycle;
  const size_t presets = node.ArraySize("presets", 0, 64);
  for (size_t i = 0; i < presets; ++i) cycle.presets.push_back(ReadPreset(node.Element("presets", i)));
  const engine::JsonAsset distances = node.Value("distances");
  const size_t n = distances.AsListOf(0, 64);
  int last = 0;
  for (size_t i = 0; i < n; ++i) {
    // Metres, each beyond the one before.
    last = distances.At(i).AsIntIn(last + 1, 10000000);
    cycle.distances.push_back(last);
  }
  if (cycle.distances.size() != cycle.presets.size()) node.Fail("distances", "expected one distance for each preset");
  return cycle;
}

Weather ReadWeather(const engine::JsonAsset& stage) {
  const std::string name = OneOf(stage, "weather", kWeathers, "clear");
  if (name == "rain") return Weather::Rain;
  if (name == "storm") return Weather::Storm;
  if (name == "snow") return Weather::Snow;
  return Weather::Clear;
}

std::vector<TrafficKindCount> ReadTraffic(const engine::JsonAsset& stage) {
  const engine::JsonAsset traffic = stage.Child("traffic");
  std::vector<TrafficKindCount> counts;
  int total = 0;
  for (const auto& [kind, value] : traffic.json().items()) {
    const int count = traffic.IntIn(kind, 0, kMostCarsOfAKind);
    total += count;
    if (total > kMostCars) traffic.Fail(kind, "more than " + std::to_string(kMostCars) + " traffic cars in all");
    counts.push_back({kind, count});
  }
  return counts;
}

}  // namespace

std::vector<float> StageContent::LaneCentres() const {
  std::vector<float> centres;
  const float first = -0.5f * static_cast<float>(lanes - 1) * laneWidth;
  for (int i = 0; i < lanes; ++i) centres.push_back(first + static_cast<float>(i) * laneWidth);
  return centres;
}

int StageContent::TrafficTotal() const {
  int total = 0;
  for (const TrafficKindCount& k : traffic) total += k.count;
  return total;
}

StageContent StageContent::Load(std::string_view stageName) {
  const engine::JsonAsset root = engine::Engine::Get().resources().Load("Stages/" + std::string(stageName));
  StageContent content;
  content.stage = std::string(stageName);
  content.lanes = root.IntIn("lanes", 1, 8);
  content.laneWidth = root.FloatIn("laneWidth", 2.5f, 6.0f);
  content.shoulder = root.FloatIn("shoulder", 0.0f, 20.0f);
  content.rails = OneOf(root, "rails", kRails, "metal");
  content.atmosphere = {root.Color("sky"), root.Color("fog"), root.FloatIn("fogDensity", 0.0f, 1.0f), root.Color("ambient")};
  if (root.Has("dayCycle")) content.dayCycle = ReadDayCycle(root.Child("dayCycle"));
  content.weather = ReadWeather(root);
  content.palette = ReadPalette(root.Child("palette"));
  content.traffic = ReadTraffic(root);
  const size_t segments = root.ArraySize("segments", 1, 64);
  for (size_t i = 0; i < segments; ++i) content.segments.push_back(ReadSegment(root.Element("segments", i)));
  content.bonus = ReadSegment(root.Child("bonus"));
  const engine::JsonAsset later = root.Value("later");
  const size_t sets = later.AsListOf(0, 64);
  for (size_t q = 0; q < sets; ++q) {
    const engine::JsonAsset set = later.At(q);
    std::vector<SegmentLook> looks;
    const size_t n = set.AsListOf(0, 64);
    for (size_t i = 0; i < n; ++i) looks.push_back(ReadSegment(set.At(i)));
    content.later.push_back(std::move(looks));
  }
  return content;
}
