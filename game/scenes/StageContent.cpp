#include "game/scenes/StageContent.h"

#include <array>
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"
#include "game/scenes/RoadsideProps.h"
#include "game/scenes/TrafficKind.h"

namespace {

constexpr std::array<std::string_view, 7> kFeatures{"none", "arch", "bridge", "tunnel", "overpass", "junction", "railway"};
constexpr std::array<std::string_view, 4> kRails{"metal", "concrete", "wood", "neon"};
constexpr std::array<std::string_view, 4> kWeathers{"clear", "rain", "storm", "snow"};
constexpr std::array<std::string_view, 3> kHazardTypes{"roadworks", "loose", "gems"};
constexpr std::array<std::string_view, 4> kLooseObjects{"crate", "tyre", "rock", "cone"};
constexpr size_t kMostCrossingCars = 4;

template <size_t N>
std::string Allowed(const engine::JsonAsset& node, std::string_view field, const std::array<std::string_view, N>& allowed,
                    std::string value) {
  if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) node.Fail(field, "unknown value '" + value + "'");
  return value;
}

template <size_t N>
std::string OneOf(const engine::JsonAsset& node, std::string_view field, const std::array<std::string_view, N>& allowed,
                  std::string fallback) {
  return Allowed(node, field, allowed, node.String(field, std::move(fallback)));
}

template <size_t N>
std::string OneOf(const engine::JsonAsset& node, std::string_view field, const std::array<std::string_view, N>& allowed) {
  return Allowed(node, field, allowed, node.String(field));
}

float PositiveFloat(const engine::JsonAsset& node, std::string_view field, float fallback) {
  const float v = node.Float(field, fallback);
  if (!(v > 0.0f)) node.Fail(field, "must be above 0");
  return v;
}

PropRow ReadPropRow(const engine::JsonAsset& node) {
  PropRow row;
  row.prop = node.String("prop");
  if (!RoadsideProps::IsKnown(row.prop)) node.Fail("prop", "unknown prop '" + row.prop + "'");
  const std::string side = node.String("side");
  if (side != "left" && side != "right" && side != "both") node.Fail("side", "expected left, right or both");
  row.left = side != "right";
  row.right = side != "left";
  row.offset = node.Float("offset");
  row.spacing = PositiveFloat(node, "spacing", 10.0f);
  row.phase = node.Float("phase", 0.0f);
  row.color = node.Color("color");
  row.accent = node.Has("accent") ? node.Color("accent") : row.color;
  return row;
}

HazardPlacement ReadHazard(const engine::JsonAsset& node, int lanes) {
  HazardPlacement hazard;
  hazard.type = OneOf(node, "type", kHazardTypes);
  if (hazard.type == "loose") hazard.object = OneOf(node, "object", kLooseObjects);
  hazard.lane = node.Int("lane");
  if (hazard.lane < 0 || hazard.lane >= lanes) node.Fail("lane", "no such lane on this stage");
  hazard.z = node.Float("z");
  if (hazard.z < 0.0f || hazard.z > StageContent::kSegmentLength) node.Fail("z", "expected 0 to 100");
  if (hazard.type == "loose") return hazard;
  hazard.length = PositiveFloat(node, "length", 0.0f);
  if (hazard.z + hazard.length > StageContent::kSegmentLength) node.Fail("length", "runs past the segment's end");
  return hazard;
}

std::vector<std::string> ReadCrossing(const engine::JsonAsset& node, const std::vector<TrafficKind>& kinds) {
  std::vector<std::string> crossing;
  const size_t n = node.ArraySize("crossing");
  if (n > kMostCrossingCars) node.Fail("crossing", "at most 4 crossing cars");
  for (size_t i = 0; i < n; ++i) {
    const nlohmann::json& kind = node.json().at("crossing").at(i);
    if (!kind.is_string() || !TrafficKind::Find(kinds, kind.get<std::string>())) {
      node.Fail("crossing[" + std::to_string(i) + "]", "expected a traffic kind name");
    }
    crossing.push_back(kind.get<std::string>());
  }
  return crossing;
}

// What a segment's data may hold beyond its look: lane hazards and crossing traffic. The
// traffic kinds are read once, when a segment first names one.
struct SegmentRules {
  int lanes;
  mutable std::optional<std::vector<TrafficKind>> kinds;

  const std::vector<TrafficKind>& Kinds() const {
    if (!kinds) kinds = TrafficKind::LoadAll();
    return *kinds;
  }
};

SegmentLook ReadSegment(const engine::JsonAsset& node, const SegmentRules& rules) {
  SegmentLook look;
  look.feature = OneOf(node, "feature", kFeatures, "none");
  look.featureColor = node.Has("color") ? node.Color("color") : engine::Vec4(1.0f);
  const size_t n = node.ArraySize("props");
  for (size_t i = 0; i < n; ++i) look.props.push_back(ReadPropRow(node.Element("props", i)));
  const size_t hazards = node.Has("hazards") ? node.ArraySize("hazards") : 0;
  for (size_t i = 0; i < hazards; ++i) look.hazards.push_back(ReadHazard(node.Element("hazards", i), rules.lanes));
  if (node.Has("crossing")) {
    if (!look.HasCrossing()) node.Fail("crossing", "only a junction or a railway feature has crossing traffic");
    look.crossing = ReadCrossing(node, rules.Kinds());
  }
  return look;
}

void ReadTimeGate(const engine::JsonAsset& root, StageContent& content) {
  if (!root.Has("timeGate")) return;
  const engine::JsonAsset gate = root.Child("timeGate");
  TimeGateSetting setting;
  setting.seconds = gate.Int("seconds");
  if (setting.seconds < 1 || setting.seconds > 10) gate.Fail("seconds", "expected 1 to 10");
  setting.every = gate.Int("every");
  if (setting.every < 50) gate.Fail("every", "expected at least 50 metres");
  content.timeGate = setting;
}

void ReadStorm(const engine::JsonAsset& root, StageContent& content) {
  if (!root.Has("lightning")) return;
  if (content.weather != Weather::Storm) root.Fail("lightning", "only a stage whose weather is a storm has lightning");
  content.lightning = true;
  const engine::JsonAsset lightning = root.Child("lightning");
  content.lightningOnRoad = lightning.Bool("onRoad", true);
  content.lightningEvery = lightning.Float("every", content.lightningEvery);
  if (!(content.lightningEvery >= 1.0f && content.lightningEvery <= 60.0f)) lightning.Fail("every", "expected 1 to 60 seconds");
}

StagePalette ReadPalette(const engine::JsonAsset& node) {
  return {node.Color("asphalt"), node.Color("paint"),     node.Color("centerLine"), node.Color("shoulder"),
          node.Color("rail"),    node.Color("groundLeft"), node.Color("groundRight")};
}

DayColorChange::DayColor ReadPreset(const engine::JsonAsset& node) {
  DayColorChange::DayColor preset;
  preset.skyboxTintColor = node.Color("sky");
  preset.lightColor = node.Color("light");
  preset.lightIntensity = node.Float("intensity");
  preset.fogColor = node.Color("fog");
  preset.fogDensity = node.Float("fogDensity");
  if (preset.lightIntensity < 0.0f) node.Fail("intensity", "must not be below 0");
  if (preset.fogDensity < 0.0f) node.Fail("fogDensity", "must not be below 0");
  // The horizon and the ground take the sky's ambient light, dimmed, unless given.
  preset.ambientSkyColor = node.Color("ambient");
  preset.ambientEquatorColor = node.Has("equator") ? node.Color("equator") : StageAtmosphere::Equator(preset.ambientSkyColor);
  preset.ambientGroundColor = node.Has("ground") ? node.Color("ground") : StageAtmosphere::Ground(preset.ambientSkyColor);
  return preset;
}

StageDayCycle ReadDayCycle(const engine::JsonAsset& node) {
  StageDayCycle cycle;
  const size_t presets = node.ArraySize("presets");
  for (size_t i = 0; i < presets; ++i) cycle.presets.push_back(ReadPreset(node.Element("presets", i)));
  const nlohmann::json& distances = node.json().contains("distances") ? node.json()["distances"] : nlohmann::json();
  if (!distances.is_array()) node.Fail("distances", "expected a list of distances");
  int last = 0;
  for (const nlohmann::json& d : distances) {
    if (!d.is_number_integer() || d.get<int>() <= last) node.Fail("distances", "expected whole numbers, rising from above 0");
    last = d.get<int>();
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
  for (const auto& [kind, value] : traffic.json().items()) {
    const int count = traffic.Int(kind);
    if (count < 0) traffic.Fail(kind, "count below 0");
    counts.push_back({kind, count});
  }
  return counts;
}

}  // namespace

std::vector<engine::Vec2> SegmentLook::BarrierRuns(float length) const {
  if (!HasCrossing()) return {{0.0f, length}};
  return {{0.0f, kCrossingFrom}, {kCrossingTo, length}};
}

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
  content.lanes = root.Int("lanes");
  if (content.lanes < 1 || content.lanes > 8) root.Fail("lanes", "expected 1 to 8");
  content.laneWidth = root.Float("laneWidth");
  if (content.laneWidth < 2.5f || content.laneWidth > 6.0f) root.Fail("laneWidth", "expected 2.5 to 6");
  content.shoulder = root.Float("shoulder");
  if (content.shoulder < 0.0f) root.Fail("shoulder", "must not be below 0");
  content.rails = OneOf(root, "rails", kRails, "metal");
  content.atmosphere = {root.Color("sky"), root.Color("fog"), root.Float("fogDensity"), root.Color("ambient")};
  if (content.atmosphere.fogDensity < 0.0f) root.Fail("fogDensity", "must not be below 0");
  if (root.Has("dayCycle")) content.dayCycle = ReadDayCycle(root.Child("dayCycle"));
  content.weather = ReadWeather(root);
  content.palette = ReadPalette(root.Child("palette"));
  content.traffic = ReadTraffic(root);
  const SegmentRules rules{content.lanes, std::nullopt};
  const size_t segments = root.ArraySize("segments");
  if (segments == 0) root.Fail("segments", "needs at least one segment");
  for (size_t i = 0; i < segments; ++i) content.segments.push_back(ReadSegment(root.Element("segments", i), rules));
  content.bonus = ReadSegment(root.Child("bonus"), rules);
  const size_t sets = root.ArraySize("later");
  for (size_t q = 0; q < sets; ++q) {
    const nlohmann::json& set = root.json().at("later").at(q);
    if (!set.is_array()) root.Fail("later", "expected an array of segment arrays");
    std::vector<SegmentLook> looks;
    for (size_t i = 0; i < set.size(); ++i) {
      looks.push_back(ReadSegment(engine::JsonAsset(root.file(), set[i], "later[" + std::to_string(q) + "][" + std::to_string(i) + "]"), rules));
    }
    content.later.push_back(std::move(looks));
  }
  ReadTimeGate(root, content);
  content.diamondLane = root.Int("diamondLane", content.lanes / 2);
  if (content.diamondLane < 0 || content.diamondLane >= content.lanes) root.Fail("diamondLane", "no such lane on this stage");
  content.helicopter = root.Bool("helicopter", false);
  ReadStorm(root, content);
  return content;
}
