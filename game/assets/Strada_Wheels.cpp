#include "game/assets/Strada_Wheels.h"

#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"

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
  asset.Fail(field, "unknown wheel style '" + text + "'");
}

float Positive(const engine::JsonAsset& asset, std::string_view field) {
  const float v = asset.Float(field);
  if (!(v > 0.0f)) asset.Fail(field, "must be positive");
  return v;
}

Strada_Wheels::Design ReadDesign(const engine::JsonAsset& asset) {
  Strada_Wheels::Design d;
  d.style = StyleNamed(asset, "style");
  d.radius = Positive(asset, "radius");
  d.width = Positive(asset, "width");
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
  const size_t count = asset.ArraySize("wheels");
  if (count == 0) asset.Fail("wheels", "the catalogue has no wheels");
  for (size_t i = 0; i < count; ++i) {
    const engine::JsonAsset entry = asset.Element("wheels", i);
    Wheels w;
    w.name = entry.String("name");
    w.unlocked = entry.Bool("unlocked");
    w.price = entry.Int("price");
    w.design = ReadDesign(entry.Child("design"));
    if (modelMaker) w.wheel = modelMaker(w.name, w.design);
    catalogue.wheels.push_back(std::move(w));
  }
  return catalogue;
}

const Strada_Wheels::Wheels* Strada_Wheels::At(int index) const {
  if (index < 0 || index >= static_cast<int>(wheels.size())) return nullptr;
  return &wheels[static_cast<size_t>(index)];
}
