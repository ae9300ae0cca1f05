#pragma once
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

// What one reference segment looks like: an optional structure ("arch", "bridge", "tunnel",
// "overpass") and its prop rows.
struct SegmentLook {
  std::string feature;
  engine::Vec4 featureColor{1.0f};
  std::vector<PropRow> props;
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

  // Lane centres from left to right, symmetric about x = 0, so with an even lane count the
  // left carriageway lies wholly at x < 0 (the oncoming side of a two-way stage).
  std::vector<float> LaneCentres() const;
  float CarriagewayHalfWidth() const { return 0.5f * static_cast<float>(lanes) * laneWidth; }
  float RoadHalfWidth() const { return CarriagewayHalfWidth() + shoulder; }
  int TrafficTotal() const;

  // Throws engine::AssetError naming the file and field when the data is missing or malformed.
  static StageContent Load(std::string_view stageName);
};
