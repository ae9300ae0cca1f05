/*
 * Turns the car asset into a catalogue that is read once and then shared. Require does the reading
 * and lets errors out; Instance wraps it, warns and returns nullptr instead. Each entry is
 * range-checked field by field, and the first bad one abandons the whole catalogue. SetModelMaker
 * has to come before the first read for the cars to get templates, and calling it later discards
 * what was read.
 */
#include "game/assets/Strada_PlayerCars.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/QuotedValue.h"

std::unique_ptr<Strada_PlayerCars> Strada_PlayerCars::instance;
bool Strada_PlayerCars::loadFailed = false;
Strada_PlayerCars::ModelMaker Strada_PlayerCars::modelMaker;

namespace {

// Matches the stage text exactly, case included, and reports the rejected text in the error.
LevelName StageNamed(const engine::JsonAsset& asset, std::string_view field) {
  const std::string text = asset.String(field);
  for (int i = 0; i < kLevelCount; ++i) {
    if (kLevelNameTexts[static_cast<size_t>(i)] == text) return static_cast<LevelName>(i);
  }
  // Fail throws, which is why no return follows it.
  asset.Fail(field, "unknown stage " + engine::QuotedValue(text));
}

// Maps the asset's lower-case style words to body styles; a new style needs a row here before an
// asset can use it.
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
  asset.Fail(field, "unknown body style " + engine::QuotedValue(text));
}

// Upgrades only ever improve a car: each level-5 value is at least its level-0 one.
Strada_PlayerCars::Build::Upgrades ReadUpgrades(const engine::JsonAsset& asset, float maxspeed) {
  Strada_PlayerCars::Build::Upgrades u;
  u.maxSpeed = asset.FloatIn("maxSpeed", 10.0f, 500.0f);  // km/h
  u.handling = asset.FloatIn("handling", 0.01f, 100.0f);
  u.maxHandling = asset.FloatIn("maxHandling", 0.01f, 100.0f);
  u.braking = asset.FloatIn("braking", 0.01f, 100.0f);
  u.maxBraking = asset.FloatIn("maxBraking", 0.01f, 100.0f);
  // With a maxspeed of 220, an upgrade value of 220 is accepted and 219 fails.
  if (u.maxSpeed < maxspeed) asset.Fail("maxSpeed", "must not be below the car's own maxspeed");
  if (u.maxHandling < u.handling) asset.Fail("maxHandling", "must not be below handling");
  if (u.maxBraking < u.braking) asset.Fail("maxBraking", "must not be below braking");
  return u;
}

Strada_PlayerCars::Build ReadBuild(const engine::JsonAsset& asset) {
  Strada_PlayerCars::Build b;
  b.style = StyleNamed(asset, "style");
  b.bodySize = asset.Vector3In("bodySize", 0.2f, 12.0f);
  b.cabinSize = asset.Vector3In("cabinSize", 0.1f, 12.0f);
  b.cabinOffset = asset.FloatIn("cabinOffset", -6.0f, 6.0f);
  b.paint = asset.Color("paint");
  b.accent = asset.Color("accent");
  b.spoiler = asset.Bool("spoiler");
  b.wheelRadius = asset.FloatIn("wheelRadius", 0.1f, 2.0f);
  b.mass = asset.FloatIn("mass", 100.0f, 20000.0f);
  b.maxEngineForce = asset.FloatIn("maxEngineForce", 100.0f, 100000.0f);
  b.maxspeed = asset.FloatIn("maxspeed", 10.0f, 500.0f);  // km/h
  b.steerAngle = asset.FloatIn("steerAngle", 1.0f, 60.0f);  // degrees
  // Read after maxspeed, since the upgrade check compares against it.
  b.upgrades = ReadUpgrades(asset.Child("upgrades"), b.maxspeed);
  return b;
}

}  // namespace

void Strada_PlayerCars::SetModelMaker(ModelMaker maker) {
  modelMaker = std::move(maker);
  // Destroys the shared catalogue, so pointers and references handed out by Instance or Require
  // must not be kept across this call.
  instance.reset();
  loadFailed = false;
}

const Strada_PlayerCars* Strada_PlayerCars::Instance() {
  // The failed flag keeps a broken asset from being read again, and warned about again, on every
  // call.
  if (!instance && !loadFailed) {
    try {
      Require();
    } catch (const engine::AssetError& e) {
      engine::Log::Warning(e.what());
      loadFailed = true;
    }
  }
  return instance.get();
}

const Strada_PlayerCars& Strada_PlayerCars::Require() {
  if (!instance) {
    // FromAsset finishes before instance is assigned, so an error leaves it null and a later
    // Require tries again, even after Instance has given up.
    instance = std::make_unique<Strada_PlayerCars>(FromAsset(engine::Engine::Get().resources().Load(kResourcePath)));
    // A read that succeeds here also clears an earlier failure; Instance then returns the
    // catalogue.
    loadFailed = false;
  }
  return *instance;
}

Strada_PlayerCars Strada_PlayerCars::FromAsset(const engine::JsonAsset& asset) {
  Strada_PlayerCars catalogue;
  // An empty car list is an error, so a loaded catalogue has at least one entry and at most 256.
  const size_t count = asset.ArraySize("cars", 1, 256);
  for (size_t i = 0; i < count; ++i) {
    const engine::JsonAsset entry = asset.Element("cars", i);
    Cars car;
    car.vehicleName = entry.String("vehicleName");
    // The garage's stat bars: shares of the best the game has.
    car.maxSpeed = entry.FloatIn("maxSpeed", 0.0f, 1.0f);
    car.maxHandling = entry.FloatIn("maxHandling", 0.0f, 1.0f);
    car.maxBraking = entry.FloatIn("maxBraking", 0.0f, 1.0f);
    car.price = entry.IntIn("price", 0, 100000000);
    car.levelLock = entry.IntIn("levelLock", 0, 98);
    car.starLevel = StageNamed(entry, "starLevel");
    car.starLock = entry.IntIn("starLock", 0, 5);
    car.build = ReadBuild(entry.Child("build"));
    // Without a maker the template stays default-constructed and the rest of the entry is still
    // usable.
    if (modelMaker) car.playerCar = modelMaker(car.vehicleName, car.build);
    // Entries keep the asset's order, because their position is the stored car index; reordering
    // the asset would change which car a saved index selects.
    catalogue.cars.push_back(std::move(car));
  }
  return catalogue;
}
