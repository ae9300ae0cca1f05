/*
 * Turns a stage's JSON into a StageContent, checking values as they are read. Load works from the
 * root down, handing sub-nodes to the Read helpers, which report a bad value through the node's
 * Fail so that the error names the field. Some steps depend on earlier ones: the lane count bounds
 * hazard and diamond lanes, and the weather decides whether lightning is allowed. The remaining
 * methods derive lane positions, barrier stretches and the car total from the loaded values.
 */
#include "game/scenes/StageContent.h"

#include <array>
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/QuotedValue.h"
#include "game/scenes/RoadsideProps.h"
#include "game/scenes/TrafficKind.h"

namespace {

// "junction" and "railway" are also compared by name in SegmentLook::HasCrossing, so renaming
// either here means changing it there.
constexpr std::array<std::string_view, 7> kFeatures{"none", "arch", "bridge", "tunnel", "overpass", "junction", "railway"};
constexpr std::array<std::string_view, 4> kRails{"metal", "concrete", "wood", "neon"};
constexpr float kSegmentMetres = 100.0f;  // a prop row starts within its segment
constexpr int kMostCarsOfAKind = 100;
constexpr int kMostCars = 200;  // far more than a road holds; the pool makes them all at the start
constexpr std::array<std::string_view, 4> kWeathers{"clear", "rain", "storm", "snow"};
constexpr std::array<std::string_view, 3> kHazardTypes{"roadworks", "loose", "gems"};
constexpr std::array<std::string_view, 4> kLooseObjects{"crate", "tyre", "rock", "cone"};
constexpr size_t kMostCrossingCars = 4;
constexpr size_t kMostHazards = 16;          // in one segment
constexpr float kShortestHazard = 0.5f;      // metres, for roadworks and gem rows

// The match is exact, including case. The value passes through unchanged, so callers can assign
// the result directly.
template <size_t N>
std::string Allowed(const engine::JsonAsset& node, std::string_view field, const std::array<std::string_view, N>& allowed,
                    std::string value) {
  if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) node.Fail(field, "unknown value " + engine::QuotedValue(value));
  return value;
}

// For an optional field. The fallback goes through the same check, so it has to be in the list
// too, as "none", "metal" and "clear" are.
template <size_t N>
std::string OneOf(const engine::JsonAsset& node, std::string_view field, const std::array<std::string_view, N>& allowed,
                  std::string fallback) {
  return Allowed(node, field, allowed, node.String(field, std::move(fallback)));
}

// For a field without a default, such as a hazard's type.
template <size_t N>
std::string OneOf(const engine::JsonAsset& node, std::string_view field, const std::array<std::string_view, N>& allowed) {
  return Allowed(node, field, allowed, node.String(field));
}

// One "side" word becomes two flags: "left" sets left alone, "right" sets right alone and "both"
// sets both. The flags test for the opposite word, so the side must be validated first, or a
// misspelt one would count as both.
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
  // Without an accent the whole prop takes the main colour.
  row.accent = node.Has("accent") ? node.Color("accent") : row.color;
  return row;
}

// `lanes` is the stage's lane count, and lanes are numbered from 0, so a four-lane stage accepts 0
// to 3.
HazardPlacement ReadHazard(const engine::JsonAsset& node, int lanes) {
  HazardPlacement hazard;
  hazard.type = OneOf(node, "type", kHazardTypes);
  if (hazard.type == "loose") hazard.object = OneOf(node, "object", kLooseObjects);
  hazard.lane = node.IntIn("lane", 0, lanes - 1);  // a lane of this stage
  hazard.z = node.FloatIn("z", 0.0f, StageContent::kSegmentLength);
  // A loose object is a point, so it leaves here with length 0 and skips the check on the
  // segment's end.
  if (hazard.type == "loose") return hazard;
  hazard.length = node.FloatIn("length", kShortestHazard, StageContent::kSegmentLength);
  // Each range alone would let a zone spill into the next segment: z = 95 with length 5 fits
  // exactly, with length 6 it fails. As the shortest length is 0.5, such a zone can start no later
  // than 99.5.
  if (hazard.z + hazard.length > StageContent::kSegmentLength) node.Fail("length", "runs past the segment's end");
  return hazard;
}

// An empty list is accepted. Order and repeats are kept, so naming a kind twice gives two entries.
// Failures are raised on the entry, pointing at the list item and not just at the list.
std::vector<std::string> ReadCrossing(const engine::JsonAsset& node, const std::vector<TrafficKind>& kinds) {
  std::vector<std::string> crossing;
  const engine::JsonAsset list = node.Value("crossing");
  const size_t n = list.AsListOf(0, kMostCrossingCars);
  for (size_t i = 0; i < n; ++i) {
    const engine::JsonAsset entry = list.At(i);
    std::string kind = entry.AsString();
    if (!TrafficKind::Find(kinds, kind)) entry.FailHere("no traffic kind named " + engine::QuotedValue(kind));
    crossing.push_back(std::move(kind));
  }
  return crossing;
}

// What a segment's data may hold beyond its look: lane hazards and crossing traffic. The
// traffic kinds are read once, when a segment first names one.
struct SegmentRules {
  int lanes;
  // Mutable so that the cache can be filled through the const reference ReadSegment takes. One
  // SegmentRules serves the ordinary, bonus and later segments, and a stage without crossing
  // traffic never loads the kinds.
  mutable std::optional<std::vector<TrafficKind>> kinds;

  // The reference points into the cache, so it must not outlive this object.
  const std::vector<TrafficKind>& Kinds() const {
    if (!kinds) kinds = TrafficKind::LoadAll();
    return *kinds;
  }
};

SegmentLook ReadSegment(const engine::JsonAsset& node, const SegmentRules& rules) {
  SegmentLook look;
  // Read before the crossing, because HasCrossing looks at it.
  look.feature = OneOf(node, "feature", kFeatures, "none");
  look.featureColor = node.Has("color") ? node.Color("color") : engine::Vec4(1.0f);
  const size_t n = node.ArraySize("props", 0, 64);
  for (size_t i = 0; i < n; ++i) look.props.push_back(ReadPropRow(node.Element("props", i)));
  // Hazards and crossing may be left out, hence the Has tests; an absent list leaves the vector
  // empty.
  const size_t hazards = node.Has("hazards") ? node.ArraySize("hazards", 0, kMostHazards) : 0;
  for (size_t i = 0; i < hazards; ++i) look.hazards.push_back(ReadHazard(node.Element("hazards", i), rules.lanes));
  if (node.Has("crossing")) {
    if (!look.HasCrossing()) node.Fail("crossing", "only a junction or a railway feature has crossing traffic");
    look.crossing = ReadCrossing(node, rules.Kinds());
  }
  return look;
}

// With no "timeGate" the optional stays unset, which is how StageHazards knows to build no gate.
// When the object is present, both numbers come from the data.
void ReadTimeGate(const engine::JsonAsset& root, StageContent& content) {
  if (!root.Has("timeGate")) return;
  const engine::JsonAsset gate = root.Child("timeGate");
  TimeGateSetting setting;
  setting.seconds = gate.IntIn("seconds", 1, 10);
  setting.every = gate.IntIn("every", 50, 100000);  // metres
  content.timeGate = setting;
}

// Must run after the weather is read. A storm without "lightning" is valid and has no strikes;
// lightning under other weather is an error. The interval falls back to the value already in
// `content`, 2 seconds by default.
void ReadStorm(const engine::JsonAsset& root, StageContent& content) {
  if (!root.Has("lightning")) return;
  if (content.weather != Weather::Storm) root.Fail("lightning", "only a stage whose weather is a storm has lightning");
  content.lightning = true;
  const engine::JsonAsset lightning = root.Child("lightning");
  content.lightningOnRoad = lightning.Bool("onRoad", true);
  content.lightningEvery = lightning.FloatIn("every", 1.0f, 60.0f, content.lightningEvery);
}

// The values are matched by position, so this order must follow the members of StagePalette.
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
  // The fallbacks work from the sky's ambient light, so that is read first. An ambient of (1, 0.5,
  // 0.5) gives (0.8, 0.4, 0.4) at the equator and (0.45, 0.225, 0.225) at the ground, with alpha
  // unchanged.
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
  // Starting from 0 makes the smallest first distance 1. Since the next must be at least last + 1,
  // 500 followed by 500 fails and 500 followed by 501 passes.
  int last = 0;
  for (size_t i = 0; i < n; ++i) {
    // Metres, each beyond the one before.
    last = distances.At(i).AsIntIn(last + 1, 10000000);
    cycle.distances.push_back(last);
  }
  // Presets and distances are paired by index. Two empty lists match, giving a stage whose light
  // stays as it began.
  if (cycle.distances.size() != cycle.presets.size()) node.Fail("distances", "expected one distance for each preset");
  return cycle;
}

// Clear is the final return, so a name added to kWeathers without a test here would be read as
// clear.
Weather ReadWeather(const engine::JsonAsset& stage) {
  const std::string name = OneOf(stage, "weather", kWeathers, "clear");
  if (name == "rain") return Weather::Rain;
  if (name == "storm") return Weather::Storm;
  if (name == "snow") return Weather::Snow;
  return Weather::Clear;
}

// The object's keys are the kind names. Two kinds of 100 cars pass, but one car of a third brings
// the total to 201 and fails. Checking after every addition stops at the kind that crosses the
// limit and keeps the sum small. Kinds with a count of 0 stay in the list.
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

// Each Vec2 is a start and an end, not a position. A 100-metre junction gives 0 to 38 and 62 to
// 100; `length` must exceed kCrossingTo for the second run to point forwards.
std::vector<engine::Vec2> SegmentLook::BarrierRuns(float length) const {
  if (!HasCrossing()) return {{0.0f, length}};
  return {{0.0f, kCrossingFrom}, {kCrossingTo, length}};
}

// Four lanes of 3.5 give -5.25, -1.75, 1.75 and 5.25; three give -3.5, 0 and 3.5. The index is the
// lane number used by hazards and the diamond.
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

// The result is built in a local and returned at the end, so a failed read never hands the caller
// a half-filled stage.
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
  // Made after the lane count is known and shared by the segment reads below.
  const SegmentRules rules{content.lanes, std::nullopt};
  const size_t segments = root.ArraySize("segments", 1, 64);
  for (size_t i = 0; i < segments; ++i) content.segments.push_back(ReadSegment(root.Element("segments", i), rules));
  content.bonus = ReadSegment(root.Child("bonus"), rules);
  // A list of lists: each inner list is one set of segment looks, and either level may be empty.
  const engine::JsonAsset later = root.Value("later");
  const size_t sets = later.AsListOf(0, 64);
  for (size_t q = 0; q < sets; ++q) {
    const engine::JsonAsset set = later.At(q);
    std::vector<SegmentLook> looks;
    const size_t n = set.AsListOf(0, 64);
    for (size_t i = 0; i < n; ++i) looks.push_back(ReadSegment(set.At(i), rules));
    content.later.push_back(std::move(looks));
  }
  ReadTimeGate(root, content);
  // The default is the lane right of the middle when the count is even: lane 2 of 4. A single lane
  // gives 0, so the default is in range for every permitted count.
  content.diamondLane = root.IntIn("diamondLane", 0, content.lanes - 1, content.lanes / 2);  // a lane of this stage
  content.helicopter = root.Bool("helicopter", false);
  ReadStorm(root, content);
  return content;
}
