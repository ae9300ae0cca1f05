// The JSON asset readers on any file: the first byte picks the reader, the rest is the file.
// A reader may refuse the file (AssetError); anything else (a crash, a hang, a sanitizer
// report, another exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"
#include "game/assets/Strada_Links.h"
#include "game/assets/Strada_PlayerCars.h"
#include "game/assets/Strada_ServiceIds.h"
#include "game/assets/Strada_StradaProperties.h"
#include "game/assets/Strada_Wheels.h"
#include "game/progression/StageCatalogue.h"
#include "game/scenes/StageContent.h"
#include "game/scenes/TrafficKind.h"

namespace {

struct Reader {
  const char* resource;  // where the file goes under the asset folder
  void (*read)(engine::Resources& resources);
};

const Reader kReaders[] = {
    {"Stages/Fuzz", [](engine::Resources&) { StageContent::Load("Fuzz"); }},
    {"Stages/TrafficKinds", [](engine::Resources&) { TrafficKind::LoadAll(); }},
    {Strada_PlayerCars::kResourcePath,
     [](engine::Resources& r) { Strada_PlayerCars::FromAsset(r.Load(Strada_PlayerCars::kResourcePath)); }},
    {Strada_StradaProperties::kResourcePath,
     [](engine::Resources& r) { Strada_StradaProperties::FromAsset(r.Load(Strada_StradaProperties::kResourcePath)); }},
    {"Strada_Assets/Strada_Stages", [](engine::Resources& r) { StageCatalogue::Load(r); }},
    {Strada_Wheels::kResourcePath, [](engine::Resources& r) { Strada_Wheels::FromAsset(r.Load(Strada_Wheels::kResourcePath)); }},
    {Strada_ServiceIds::kResourcePath,
     [](engine::Resources& r) { Strada_ServiceIds::FromAsset(r.Load(Strada_ServiceIds::kResourcePath)); }},
    {Strada_Links::kResourcePath, [](engine::Resources& r) { Strada_Links::FromAsset(r.Load(Strada_Links::kResourcePath)); }},
};

// One engine over a private asset folder in memory-backed /dev/shm, made once.
engine::Engine& FuzzEngine() {
  static const std::filesystem::path dir = "/dev/shm/strada-asset-fuzz-" + std::to_string(getpid());
  static engine::Engine* engine = [] {
    std::filesystem::create_directories(dir / "Stages");
    std::filesystem::create_directories(dir / "Strada_Assets");
    engine::Log::SetQuiet(true);
    engine::EngineConfig config;
    config.assetDir = dir;
    return new engine::Engine(config);
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  engine::Engine& engine = FuzzEngine();
  const Reader& reader = kReaders[data[0] % std::size(kReaders)];
  {
    std::ofstream file(engine.resources().PathOf(reader.resource), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  engine.resources().ClearCache();
  try {
    reader.read(engine.resources());
  } catch (const engine::AssetError&) {
  }
  return 0;
}
