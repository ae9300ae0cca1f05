#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/assets/LevelName.h"

namespace engine {
class JsonAsset;
}

// The car catalogue, loaded on first use from "Strada_Assets/Strada_PlayerCars". The index
// of an entry is the car index stored in "SelectedPlayerCarIndex".
class Strada_PlayerCars {
 public:
  static constexpr const char* kResourcePath = "Strada_Assets/Strada_PlayerCars";

  // The body shapes the car models know.
  enum class BodyStyle { Hatch, Sedan, Coupe, Wedge, Pickup, Van, Muscle, Roadster, Suv };

  // How a catalogue car is built: the body's shape, size and paint and its drive.
  struct Build {
    BodyStyle style = BodyStyle::Sedan;
    engine::Vec3 bodySize{1.8f, 0.6f, 4.2f};  // width, height, length in metres
    engine::Vec3 cabinSize{1.5f, 0.5f, 2.0f};
    float cabinOffset = -0.2f;                // cabin centre behind the body centre
    engine::Vec4 paint{1.0f};
    engine::Vec4 accent{0.1f, 0.1f, 0.12f, 1.0f};  // stripes, spoilers, trim
    bool spoiler = false;
    float wheelRadius = 0.34f;
    float mass = 1200.0f;
    float maxEngineForce = 7000.0f;
    float maxspeed = 220.0f;
    float steerAngle = 30.0f;
    // What the garage's upgrades make of the car: level 0's helpers and level 5's values.
    struct Upgrades {
      float maxSpeed = 220.0f;  // km/h at speed level 5
      float handling = 4.0f;    // steering helper at handling level 0 ...
      float maxHandling = 4.0f;  // ... and 5
      float braking = 4.0f;     // brake assist at brake level 0 ...
      float maxBraking = 4.0f;  // ... and 5
    } upgrades;
  };

  struct Cars {
    std::string vehicleName;
    engine::Template playerCar;
    float maxSpeed = 0.0f;
    float maxHandling = 0.0f;
    float maxBraking = 0.0f;
    int price = 0;
    int levelLock = 0;
    LevelName starLevel = LevelName::MotorBay;
    int starLock = 0;
    Build build;
  };

  std::vector<Cars> cars;

  // Builds an entry's car template from its name and build. The data layer knows no models:
  // the game installs the maker before the catalogue is first read.
  using ModelMaker = std::function<engine::Template(const std::string& vehicleName, const Build& build)>;
  // Also forgets a catalogue read before, so the next read builds its cars with this maker.
  static void SetModelMaker(ModelMaker maker);

  // The loaded catalogue, or nullptr when the resource is missing or broken (with a warning).
  static const Strada_PlayerCars* Instance();
  // The catalogue, read now if it was not yet; throws engine::AssetError naming the file and
  // field when it cannot be read, and leaves the telling to the caller.
  static const Strada_PlayerCars& Require();
  // Reads every entry; throws engine::AssetError naming the file and field when one is broken.
  static Strada_PlayerCars FromAsset(const engine::JsonAsset& asset);

 private:
  static std::unique_ptr<Strada_PlayerCars> instance;
  static bool loadFailed;
  static ModelMaker modelMaker;
};
