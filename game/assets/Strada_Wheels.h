#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class JsonAsset;
}

// The wheel catalogue, loaded on first use from "Strada_Assets/Strada_Wheels": the wheel
// models a car can be fitted with in the garage, with their prices. An entry's index is the
// wheel index stored per car ("SelectedWheel", "OwnedWheel" + index).
class Strada_Wheels {
 public:
  static constexpr const char* kResourcePath = "Strada_Assets/Strada_Wheels";

  // The rim designs the wheel models know.
  enum class Style { Stock, FiveSpoke, DeepDish, Turbine, Steelie, Mesh, OffRoad, SplitSpoke };

  // How a catalogue wheel is built: its design, tyre size and colours.
  struct Design {
    Style style = Style::Stock;
    float radius = 0.34f;  // tyre radius in metres
    float width = 0.26f;
    engine::Vec4 rim{0.75f, 0.75f, 0.78f, 1.0f};
    engine::Vec4 accent{0.2f, 0.2f, 0.22f, 1.0f};  // hub, lip or inner detail
  };

  struct Wheels {
    std::string name;  // shown on the wheel's button
    engine::Template wheel;
    bool unlocked = false;  // available without buying
    int price = 0;          // 0 or less: free
    Design design;
  };

  std::vector<Wheels> wheels;

  // Builds an entry's wheel model from its design. The data layer knows no models: the game
  // installs the maker before the catalogue is first read.
  using ModelMaker = std::function<engine::Template(const std::string& name, const Design& design)>;
  // Also forgets a catalogue read before, so the next read builds its wheels with this maker.
  static void SetModelMaker(ModelMaker maker);

  // The loaded catalogue, or nullptr when the resource is missing or broken (with a warning).
  static const Strada_Wheels* Instance();
  // Reads every entry; throws engine::AssetError naming the file and field when one is broken.
  static Strada_Wheels FromAsset(const engine::JsonAsset& asset);

  // The entry at `index`, or nullptr outside the catalogue (a stored index never breaks a car).
  const Wheels* At(int index) const;

 private:
  static std::unique_ptr<Strada_Wheels> instance;
  static bool loadFailed;
  static ModelMaker modelMaker;
};
