/*
 * Reads the game's tuning values and the names of its effects and clips from one asset, and keeps
 * a single shared copy. Numbers are range-checked as they are read, while effect and clip names
 * are taken as text without looking up what they refer to. The copy is made on the first Instance
 * call.
 */
#include "game/assets/Strada_StradaProperties.h"

#include <bit>

#include "engine/core/Engine.h"
#include "engine/core/JsonAsset.h"

std::unique_ptr<Strada_StradaProperties> Strada_StradaProperties::instance;

namespace {

constexpr int kFastest = 1000;          // km/h, and m/s for the crash threshold
constexpr int kMostCoinsPerUnit = 100000;

}  // namespace

Strada_StradaProperties& Strada_StradaProperties::Instance() {
  // An error while loading leaves instance null and reaches the caller; the next call tries again.
  if (!instance) {
    const engine::JsonAsset asset = engine::Engine::Get().resources().Load(kResourcePath);
    instance = std::make_unique<Strada_StradaProperties>(FromAsset(asset));
  }
  // The reference is not const, so a change made through it is seen by every later caller.
  return *instance;
}

Strada_StradaProperties Strada_StradaProperties::FromAsset(const engine::JsonAsset& asset) {
  Strada_StradaProperties p;
  p._minimumSpeedForGainScore = asset.IntIn("_minimumSpeedForGainScore", 0, kFastest);
  p._minimumSpeedForHighSpeed = asset.IntIn("_minimumSpeedForHighSpeed", 0, kFastest);
  p._minimumCollisionForGameOver = asset.IntIn("_minimumCollisionForGameOver", 0, kFastest);
  p._defaultBodyColor = asset.Color("_defaultBodyColor");
  p._shakeCamera = asset.Bool("_shakeCamera");
  p._tiltCamera = asset.Bool("_tiltCamera");
  p._totalDistanceMoneyMP = asset.IntIn("_totalDistanceMoneyMP", 0, kMostCoinsPerUnit);
  p._totalNearMissMoneyMP = asset.IntIn("_totalNearMissMoneyMP", 0, kMostCoinsPerUnit);
  p._totalOverspeedMoneyMP = asset.IntIn("_totalOverspeedMoneyMP", 0, kMostCoinsPerUnit);
  p._totalOppositeDirectionMP = asset.IntIn("_totalOppositeDirectionMP", 0, kMostCoinsPerUnit);
  p.explosionEffectName = asset.String("explosionEffect");
  p.mainMenuClips = asset.Texts("mainMenuClips");
  p.gameplayClips = asset.Texts("gameplayClips");
  p.buttonClickAudioClip = asset.String("buttonClickAudioClip");
  p.nearMissAudioClip = asset.String("nearMissAudioClip");
  p.labelSlideAudioClip = asset.String("labelSlideAudioClip");
  p.countingPointsAudioClip = asset.String("countingPointsAudioClip");
  p.hornClip = asset.String("hornClip");
  // This is a mask and not a layer number: layer 8 is written as 256. The values 0 and 384 fail,
  // having no bit and two bits set, but a plain 8 passes and means layer 3.
  p.trafficCarsLayer = asset.Int("trafficCarsLayer");
  // The crash rule compares one layer bit with the mask, so the mask must name one layer.
  if (std::popcount(static_cast<unsigned>(p.trafficCarsLayer)) != 1) {
    asset.Fail("trafficCarsLayer", "expected the mask of exactly one layer (1 << layer)");
  }
  return p;
}
