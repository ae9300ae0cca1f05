/*
 * Reads the wheel resource once and shares the result. The first Instance() call parses it through
 * FromAsset, and a failed read is remembered, so later calls return nullptr without trying again.
 * SetModelMaker clears both outcomes; pointers taken from the old catalogue dangle after it.
 */
#include "game/assets/Strada_Wheels.h"

#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/QuotedValue.h"

std::unique_ptr<Strada_Wheels> Strada_Wheels::instance;
bool Strada_Wheels::loadFailed = false;
Strada_Wheels::ModelMaker Strada_Wheels::modelMaker;

namespace {

Strada_Wheels::Style StyleNamed(const engine::JsonAsset& asset, std::string_view field) {
  using Style = Strada_Wheels::Style;
  static constexpr std::pair<std::string_view, Style> kStyles[] = {
      {"stock", Style::Stock},     {"fivespoke", Style::FiveSpoke}, {"deepdish", Style::DeepDish},
      {"turbine", Style::Turbine}, {"steelie", Style::Steelie},     {"mesh", Style::Mesh},
      {"offroad", Style::OffRoad}, {"splitspoke", Style::SplitSpoke},
  };
  const std::string text = asset.String(field);
  for (const auto& [name, style] : kStyles) {
    if (name == text) return style;
  }
  // Matching is exact and case-sensitive, so "Mesh" ends here instead of falling back to Stock.
  asset.Fail(field, "unknown wheel style " + engine::QuotedValue(text));
}

Strada_Wheels::Design ReadDesign(const engine::JsonAsset& asset) {
  Strada_Wheels::Design d;
  d.style = StyleNamed(asset, "style");
  d.radius = asset.FloatIn("radius", 0.1f, 2.0f);  // metres
  d.width = asset.FloatIn("width", 0.05f, 2.0f);
  d.rim = asset.Color("rim");
  d.accent = asset.Color("accent");
  return d;
}

}  // namespace

void Strada_Wheels::SetModelMaker(ModelMaker maker) {
  modelMaker = std::move(maker);
  instance.reset();
  loadFailed = false;
}

const Strada_Wheels* Strada_Wheels::Instance() {
  if (!instance && !loadFailed) {
    try {
      // FromAsset finishes before the assignment, so a throw leaves instance null rather than half
      // filled.
      instance = std::make_unique<Strada_Wheels>(FromAsset(engine::Engine::Get().resources().Load(kResourcePath)));
    } catch (const engine::AssetError& e) {
      engine::Log::Warning(e.what());
      loadFailed = true;
    }
  }
  return instance.get();
}

Strada_Wheels Strada_Wheels::FromAsset(const engine::JsonAsset& asset) {
  Strada_Wheels catalogue;
  const size_t count = asset.ArraySize("wheels", 1, 256);
  for (size_t i = 0; i < count; ++i) {
    const engine::JsonAsset entry = asset.Element("wheels", i);
    Wheels w;
    w.name = entry.String("name");
    w.unlocked = entry.Bool("unlocked");
    w.price = entry.IntIn("price", 0, 100000000);
    w.design = ReadDesign(entry.Child("design"));
    // Without an installed maker the entry keeps an empty template, while its name, price and
    // design still load.
    if (modelMaker) w.wheel = modelMaker(w.name, w.design);
    catalogue.wheels.push_back(std::move(w));
  }
  return catalogue;
}

const Strada_Wheels::Wheels* Strada_Wheels::At(int index) const {
  // With 8 wheels, 0 to 7 pass while -1 and 8 give nullptr. The sign is tested before the cast,
  // which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(wheels.size())) return nullptr;
  return &wheels[static_cast<size_t>(index)];
}
