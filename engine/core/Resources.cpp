#include "engine/core/Resources.h"

#include <fstream>

#include "engine/core/AppIdentity.h"

namespace engine {

Resources::Resources(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

std::filesystem::path Resources::PathOf(std::string_view resourcePath) const {
  std::filesystem::path p = assetDir_ / std::filesystem::path(std::string(resourcePath));
  p += ".json";
  return p;
}

JsonAsset Resources::Load(std::string_view resourcePath) {
  const std::filesystem::path file = PathOf(resourcePath);
  auto it = cache_.find(resourcePath);
  if (it == cache_.end()) {
    std::ifstream in(file);
    if (!in) throw AssetError(file.string() + ": cannot open the asset file");
    auto parsed = std::make_unique<nlohmann::json>(nlohmann::json::parse(in, nullptr, false));
    if (parsed->is_discarded()) throw AssetError(file.string() + ": not valid JSON");
    it = cache_.emplace(std::string(resourcePath), std::move(parsed)).first;
  }
  return JsonAsset(file.string(), *it->second);
}

std::filesystem::path Resources::DefaultAssetDir() {
  if (const char* env = AppIdentity::Current().Environment("ASSETS")) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return STRADA_DEFAULT_ASSET_DIR;
}

}  // namespace engine
