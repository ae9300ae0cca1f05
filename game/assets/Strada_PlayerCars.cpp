#include "game/assets/Strada_PlayerCars.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"

std::unique_ptr<Strada_PlayerCars> Strada_PlayerCars::instance;
bool Strada_PlayerCars::loadFailed = false;
Strada_PlayerCars::ModelMaker Strada_PlayerCars::modelMaker;

namespace {

LevelName StageNamed(const engine::JsonAsset& asset, std::string_view field) {
  const std::string text = asset.String(field);
  for (int i = 0; i < kLevelCount; ++i) {
    if (kLevelNameTexts[static_cast<size_t>(i)] == text) return static_cast<LevelName>(i);
  }
  asset.Fail(field, "unknown stage '" + text + "'");
}

Strada_PlayerCars::BodyStyle StyleNamed(const engine::JsonAsset& asset, std::string_view field) {
  using Style = Strada_PlayerCars::BodyStyle;
  static constexpr std::pair<std::string_view, Style> kStyles[] = {
      {"hatch", Style::Hatch},   {"sedan", Style::Sedan},   {"coupe", Style::Coupe},
      {"wedge", Style::Wedge},   {"pickup", Style::Pickup}, {"van", Style::Van},
      {"muscle", Style::Muscle}, {"roadster", Style::Roadster}, {"suv", Style::Suv},
  };
  const std::string text = asset.String(field);
  for (const auto& [name, style] : kStyles) {
    if (name == text) return style;
  }
  asset.Fail(field, "unknown body style '" + text + "'");
}

float Positive(const engine::JsonAsset& asset, std::string_view field) {
  const float v = asset.Float(field);
  if (!(v > 0.0f)) asset.Fail(field, "must be positive");
  return v;
}

// Upgrades only ever improve a car: each level-5 value is at least its level-0 one.
Strada_PlayerCars::Build::Upgrades ReadUpgrades(const engine::JsonAsset& asset, float maxspeed) {
  Strada_PlayerCars::Build::Upgrades u;
  u.maxSpeed = Positive(asset, "maxSpeed");
  u.handling = Positive(asset, "handling");
  u.maxHandling = Positive(asset, "maxHandling");
  u.braking = Positive(asset, "braking");
  u.maxBraking = Positive(asset, "maxBraking");
  if (u.maxSpeed < maxspeed) asset.Fail("maxSpeed", "must not be below the car's own maxspeed");
  if (u.maxHandling < u.handling) asset.Fail("maxHandling", "must not be below handling");
  if (u.maxBraking < u.braking) asset.Fail("maxBraking", "must not be below braking");
  return u;
}

Strada_PlayerCars::Build ReadBuild(const engine::JsonAsset& asset) {
  Strada_PlayerCars::Build b;
  b.style = StyleNamed(asset, "style");
  b.bodySize = asset.Vector3("bodySize");
  b.cabinSize = asset.Vector3("cabinSize");
  b.cabinOffset = asset.Float("cabinOffset");
  b.paint = asset.Color("paint");
  b.accent = asset.Color("accent");
  b.spoiler = asset.Bool("spoiler");
  b.wheelRadius = Positive(asset, "wheelRadius");
  b.mass = Positive(asset, "mass");
  b.maxEngineForce = Positive(asset, "maxEngineForce");
  b.maxspeed = Positive(asset, "maxspeed");
  b.steerAngle = Positive(asset, "steerAngle");
  b.upgrades = ReadUpgrades(asset.Child("upgrades"), b.maxspeed);
  return b;
}

}  // namespace

void Strada_PlayerCars::SetModelMaker(ModelMaker maker) {
  modelMaker = std::move(maker);
  instance.reset();
  loadFailed = false;
}

const Strada_PlayerCars* Strada_PlayerCars::Instance() {
  if (!instance && !loadFailed) {
    try {
      instance = std::make_unique<Strada_PlayerCars>(FromAsset(engine::Engine::Get().resources().Load(kResourcePath)));
    } catch (const engine::AssetError& e) {
      engine::Log::Warning(e.what());
      loadFailed = true;
    }
  }
  return instance.get();
}

Strada_PlayerCars Strada_PlayerCars::FromAsset(const engine::JsonAsset& asset) {
  Strada_PlayerCars catalogue;
  const size_t count = asset.ArraySize("cars");
  if (count == 0) asset.Fail("cars", "the catalogue has no cars");
  for (size_t i = 0; i < count; ++i) {
    const engine::JsonAsset entry = asset.Element("cars", i);
    Cars car;
    car.vehicleName = entry.String("vehicleName");
    car.maxSpeed = entry.Float("maxSpeed");
    car.maxHandling = entry.Float("maxHandling");
    car.maxBraking = entry.Float("maxBraking");
    car.price = entry.Int("price");
    car.levelLock = entry.Int("levelLock");
    car.starLevel = StageNamed(entry, "starLevel");
    car.starLock = entry.Int("starLock");
    car.build = ReadBuild(entry.Child("build"));
    if (modelMaker) car.playerCar = modelMaker(car.vehicleName, car.build);
    catalogue.cars.push_back(std::move(car));
  }
  return catalogue;
}
