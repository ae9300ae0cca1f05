#pragma once
#include <string>

namespace engine {
class JsonAsset;
}

// The outside addresses the menus open, read from "Strada_Assets/Strada_Links": the privacy
// policy and the game's store page.
struct Strada_Links {
  static constexpr const char* kResourcePath = "Strada_Assets/Strada_Links";

  std::string privacyPolicyUrl;
  std::string storePageUrl;

  // The asset of the current engine's resources; a missing or broken file gives empty
  // addresses with a warning, so nothing is opened.
  static Strada_Links Load();
  // Throws engine::AssetError naming the file and field.
  static Strada_Links FromAsset(const engine::JsonAsset& asset);
};
