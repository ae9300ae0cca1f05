/*
 * Reads the two addresses from their asset and accepts them only as printable https text. Load
 * turns a failure into a warning and an empty result, while FromAsset lets the error through.
 */
#include "game/assets/Strada_Links.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"

Strada_Links Strada_Links::Load() {
  try {
    // One bad address loses both, because the error leaves FromAsset before it returns anything.
    return FromAsset(engine::Engine::Get().resources().Load(kResourcePath));
  } catch (const engine::AssetError& e) {
    engine::Log::Warning(e.what());
    return {};
  }
}

namespace {

// An https:// address of printable characters only: it goes to the system's browser as it is.
std::string AddressOf(const engine::JsonAsset& asset, std::string_view field) {
  std::string address = asset.String(field);
  if (address.rfind("https://", 0) != 0) asset.Fail(field, "must be an https:// address");
  // Space and the control codes below it fail the first test, and 0x7f the second.
  const bool printable = std::all_of(address.begin(), address.end(), [](char c) { return c > ' ' && c != '\x7f'; });
  if (!printable) asset.Fail(field, "an address has no spaces or control characters");
  return address;
}

}  // namespace

Strada_Links Strada_Links::FromAsset(const engine::JsonAsset& asset) {
  Strada_Links links;
  links.privacyPolicyUrl = AddressOf(asset, "privacyPolicyUrl");
  links.storePageUrl = AddressOf(asset, "storePageUrl");
  return links;
}
