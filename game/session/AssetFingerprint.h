#pragma once
#include <filesystem>
#include <string>

// A fingerprint of the game's data: every file in the asset folder, by relative path and
// content. The stage data, tuning and catalogues decide a run as much as the code does, so a
// replay carries the fingerprint of the data it was recorded with.
class AssetFingerprint {
 public:
  AssetFingerprint() = delete;
  // 16 hex digits; "unreadable" when the folder or one of its files cannot be read.
  static std::string Of(const std::filesystem::path& assetDir);
};
