#include "game/assets/Strada_Links.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"

Strada_Links Strada_Links::Load() {
  try {
    return FromAsset(engine::Engine::Get().resources().Load(kResourcePath));
  } catch (const engine::AssetError& e) {
    engine::Log::Warning(e.what());
    return {};
  }
}

Strada_Links Strada_Links::FromAsset(const engine::JsonAsset& asset) {
  Strada_Links links;
  links.privacyPolicyUrl = asset.String("privacyPolicyUrl");
  links.storePageUrl = asset.String("storePageUrl");
  if (links.privacyPolicyUrl.rfind("https://", 0) != 0) asset.Fail("privacyPolicyUrl", "must be an https:// address");
  if (links.storePageUrl.rfind("https://", 0) != 0) asset.Fail("storePageUrl", "must be an https:// address");
  return links;
}
