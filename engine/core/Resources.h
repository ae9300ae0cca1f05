#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/JsonAsset.h"

namespace engine {

// Loads JSON assets by resource path: "Strada_Assets/Strada_StradaProperties" is the file
// <asset dir>/Strada_Assets/Strada_StradaProperties.json. Parsed files are cached.
class Resources {
 public:
  explicit Resources(std::filesystem::path assetDir);

  const std::filesystem::path& assetDir() const { return assetDir_; }
  std::filesystem::path PathOf(std::string_view resourcePath) const;
  // Throws AssetError naming the file when it is missing, not a regular file, larger than 8 MiB or
  // not valid JSON (with the line and column where parsing stopped).
  JsonAsset Load(std::string_view resourcePath);
  void ClearCache() { cache_.clear(); }

  // The asset folder: $<AppIdentity envPrefix>_ASSETS, else assets/ beside the executable, else
  // the source tree's.
  static std::filesystem::path DefaultAssetDir();

 private:
  std::filesystem::path assetDir_;
  std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> cache_;
};

}  // namespace engine
