#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class JsonAsset;
}

// The global tuning asset, loaded on first use from "Strada_Assets/Strada_StradaProperties".
// Every value comes from the file; none has a default in code.
class Strada_StradaProperties {
 public:
  static constexpr const char* kResourcePath = "Strada_Assets/Strada_StradaProperties";

  // The loaded asset (scenes may attach their templates to it); throws engine::AssetError
  // naming the file and field when it is broken.
  static Strada_StradaProperties& Instance();
  // Reads every field of the asset; throws engine::AssetError on a missing or mistyped one.
  static Strada_StradaProperties FromAsset(const engine::JsonAsset& asset);

  int _minimumSpeedForGainScore = 0;     // km/h: scoring from speed and near misses
  int _minimumSpeedForHighSpeed = 0;     // km/h: half of it counts the oncoming side
  int _minimumCollisionForGameOver = 0;  // m/s relative: a traffic crash this hard ends the run
  engine::Vec4 _defaultBodyColor{1.0f};
  bool _shakeCamera = false;
  bool _tiltCamera = false;
  int _totalDistanceMoneyMP = 0;      // coins per km
  int _totalNearMissMoneyMP = 0;      // coins per near miss
  int _totalOverspeedMoneyMP = 0;     // coins per super-boost second
  int _totalOppositeDirectionMP = 0;  // coins per second on the oncoming side
  std::string explosionEffectName;    // template the scene registers as explosionEffect
  engine::Template explosionEffect;   // empty until a scene provides it
  std::vector<std::string> mainMenuClips;
  std::vector<std::string> gameplayClips;
  std::string buttonClickAudioClip;
  std::string nearMissAudioClip;
  std::string labelSlideAudioClip;
  std::string countingPointsAudioClip;
  std::string hornClip;
  int trafficCarsLayer = 0;  // layer mask with the single traffic layer's bit

 private:
  static std::unique_ptr<Strada_StradaProperties> instance;
};
