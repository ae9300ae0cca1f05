#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/world/DayColorChange.h"
#include "game/world/WeatherEffects.h"

// One row of roadside props repeated along a segment: every `spacing` metres from `phase`,
// `offset` metres beyond the road's outer edge on the chosen sides.
struct PropRow {
  std::string prop;
  bool left = false;
  bool right = false;
  float offset = 0.0f;
  float spacing = 10.0f;
  float phase = 0.0f;
  engine::Vec4 color{1.0f};
  engine::Vec4 accent{1.0f};
};

// Something placed in a lane of a segment: a road-works zone closing the lane ("roadworks":
// cones knocked over by a touch and barrier boards), a loose object lying in it ("loose": a
// "crate", "tyre", "rock" or "cone" the car takes a hit from) or a row of gems to collect
// ("gems"). `z` and `length` are metres along the segment.
struct HazardPlacement {
  std::string type;
  std::string object;  // loose objects only
  int lane = 0;
  float z = 0.0f;
  float length = 0.0f;  // roadworks and gems
};

// What one reference segment looks like: an optional structure ("arch", "bridge", "tunnel",
// "overpass", a "junction" or a "railway" level crossing), its prop rows, what lies in its
// lanes and, at a junction or level crossing, the traffic kinds that cross it.
struct SegmentLook {
  std::string feature;
  engine::Vec4 featureColor{1.0f};
  std::vector<PropRow> props;
  std::vector<HazardPlacement> hazards;
  std::vector<std::string> crossing;

  // Where a junction or level crossing cuts the road, metres along the segment.
  static constexpr float kCrossingFrom = 38.0f;
  static constexpr float kCrossingTo = 62.0f;

  bool HasCrossing() const { return feature == "junction" || feature == "railway"; }
  // Stretches along a segment of `length` that have a barrier: all of it but a crossing.
  std::vector<engine::Vec2> BarrierRuns(float length) const;
};

// The time gates of a stage: seconds each adds, metres between them.
struct TimeGateSetting {
  int seconds = 3;
  int every = 168;
};

struct StagePalette {
  engine::Vec4 asphalt, paint, centerLine, shoulder, rail, groundLeft, groundRight;
};

// The stage's sky, fog and ambient light at the start of a run.
struct StageAtmosphere {
  engine::Vec4 sky{1.0f};
  engine::Vec4 fog{1.0f};
  float fogDensity = 0.01f;
  engine::Vec4 ambient{1.0f};

  // The ambient light from the horizon and from below, for a sky ambient colour.
  static engine::Vec4 Equator(const engine::Vec4& ambient) { return engine::Vec4(engine::Vec3(ambient) * 0.8f, ambient.a); }
  static engine::Vec4 Ground(const engine::Vec4& ambient) { return engine::Vec4(engine::Vec3(ambient) * 0.45f, ambient.a); }
};

// How the lighting moves on from the start's: the presets after the first, in order, and the
// distances (world z) at which each comes.
struct StageDayCycle {
  std::vector<DayColorChange::DayColor> presets;
  std::vector<int> distances;
};

struct TrafficKindCount {
  std::string kind;
  int count = 0;
};

// The road and traffic content of one stage, read from "Stages/<stage name>".
struct StageContent {
  std::string stage;
  int lanes = 4;
  float laneWidth = 3.5f;
  bool twoWay = false;  // from the stage catalogue, not the stage data
  float shoulder = 2.5f;
  std::string rails;
  StageAtmosphere atmosphere{};
  StageDayCycle dayCycle;
  Weather weather = Weather::Clear;
  StagePalette palette{};
  std::vector<TrafficKindCount> traffic;
  std::vector<SegmentLook> segments;
  SegmentLook bonus;
  std::vector<std::vector<SegmentLook>> later;
  std::optional<TimeGateSetting> timeGate;  // unset: the stage has no time gates
  int diamondLane = 0;                      // lane of the bonus segment's diamond
  bool helicopter = false;                  // a helicopter drops barrels ahead of the car
  bool lightning = false;                   // a storm's lightning strikes ahead of the car
  bool lightningOnRoad = true;              // in the lanes, or beside the road
  float lightningEvery = 2.0f;              // seconds at least between strikes (up to 5 more)

  static constexpr float kSegmentLength = 100.0f;

  // Lane centres from left to right, symmetric about x = 0, so with an even lane count the
  // left carriageway lies wholly at x < 0 (the oncoming side of a two-way stage).
  std::vector<float> LaneCentres() const;
  float CarriagewayHalfWidth() const { return 0.5f * static_cast<float>(lanes) * laneWidth; }
  float RoadHalfWidth() const { return CarriagewayHalfWidth() + shoulder; }
  int TrafficTotal() const;

  // Throws engine::AssetError naming the file and field when the data is missing or malformed.
  static StageContent Load(std::string_view stageName);
};
