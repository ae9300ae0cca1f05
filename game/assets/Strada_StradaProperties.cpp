#include "game/assets/Strada_StradaProperties.h"

#include <bit>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"

std::unique_ptr<Strada_StradaProperties> Strada_StradaProperties::instance;

namespace {

int NonNegativeInt(const engine::JsonAsset& asset, std::string_view field) {
  const int v = asset.Int(field);
  if (v < 0) asset.Fail(field, "must not be negative");
  return v;
}

std::vector<std::string> TextList(const engine::JsonAsset& asset, std::string_view field) {
  const nlohmann::json& list = asset.json().contains(std::string(field)) ? asset.json()[std::string(field)]
                                                                          : nlohmann::json();
  if (!list.is_array()) asset.Fail(field, "expected a list of texts");
  std::vector<std::string> out;
  for (const auto& item : list) {
    if (!item.is_string()) asset.Fail(field, "expected a list of texts");
    out.push_back(item.get<std::string>());
  }
  return out;
}

}  // namespace

Strada_StradaProperties& Strada_StradaProperties::Instance() {
  if (!instance) {
    const engine::JsonAsset asset = engine::Engine::Get().resources().Load(kResourcePath);
    instance = std::make_unique<Strada_StradaProperties>(FromAsset(asset));
  }
  return *instance;
}

Strada_StradaProperties Strada_StradaProperties::FromAsset(const engine::JsonAsset& asset) {
  Strada_StradaProperties p;
  p._minimumSpeedForGainScore = NonNegativeInt(asset, "_minimumSpeedForGainScore");
  p._minimumSpeedForHighSpeed = NonNegativeInt(asset, "_minimumSpeedForHighSpeed");
  p._minimumCollisionForGameOver = NonNegativeInt(asset, "_minimumCollisionForGameOver");
  p._defaultBodyColor = asset.Color("_defaultBodyColor");
  p._shakeCamera = asset.Bool("_shakeCamera");
  p._tiltCamera = asset.Bool("_tiltCamera");
  p._totalDistanceMoneyMP = NonNegativeInt(asset, "_totalDistanceMoneyMP");
  p._totalNearMissMoneyMP = NonNegativeInt(asset, "_totalNearMissMoneyMP");
  p._totalOverspeedMoneyMP = NonNegativeInt(asset, "_totalOverspeedMoneyMP");
  p._totalOppositeDirectionMP = NonNegativeInt(asset, "_totalOppositeDirectionMP");
  p.explosionEffectName = asset.String("explosionEffect");
  p.mainMenuClips = TextList(asset, "mainMenuClips");
  p.gameplayClips = TextList(asset, "gameplayClips");
  p.buttonClickAudioClip = asset.String("buttonClickAudioClip");
  p.nearMissAudioClip = asset.String("nearMissAudioClip");
  p.labelSlideAudioClip = asset.String("labelSlideAudioClip");
  p.countingPointsAudioClip = asset.String("countingPointsAudioClip");
  p.hornClip = asset.String("hornClip");
  p.trafficCarsLayer = asset.Int("trafficCarsLayer");
  // The crash rule compares one layer bit with the mask, so the mask must name one layer.
  if (std::popcount(static_cast<unsigned>(p.trafficCarsLayer)) != 1) {
    asset.Fail("trafficCarsLayer", "expected the mask of exactly one layer (1 << layer)");
  }
  return p;
}
