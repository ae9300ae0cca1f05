#pragma once
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/world/RoadSight.h"

namespace engine {
class Collider;
class GameObject;
class LineRenderer;
}  // namespace engine

class Strada_PlayerHandler;

// Storm lightning: every few seconds a bolt strikes a lane 50-100 m ahead of the player car
// and stays there, a jagged flickering line, until the next one. Its object carries the
// deadly trigger: the player car that drives into a strike is destroyed at once, and the bolt
// then follows the wreck for half a second before the storm stops striking for the run.
class LightningStriker : public engine::Component, public RoadSight {
 public:
  std::vector<float> lanes{-5.0f, -2.0f, 2.0f, 5.0f};  // x positions a strike can hit
  engine::Vec3 strikePos{0.0f};
  float minFreq = 2.0f;  // minimum seconds between strikes
  float nextStrike = 2.0f;
  engine::Ref<engine::GameObject> p;  // the player car
  int count = 15;         // points of the bolt
  int edgeLength = 3;     // height between points
  int maxAmplitude = 2;   // sideways jitter bound
  std::vector<engine::Ref<engine::GameObject>> markers;  // the bolt's shape, as offsets
  engine::Ref<engine::LineRenderer> lineRenderer;
  float freq = 0.03f;     // seconds between flickers
  float updateLightningAt = 0.0f;
  float minLineWidth = 0.1f;
  float v = 0.89f;        // start-width factor
  float waveAmplitude = 1.0f;
  float waveSpeed = 14.0f;
  std::vector<engine::Vec3> randomPos;
  engine::Ref<Strada_PlayerHandler> player;
  bool useOther = false;  // the bolt follows otherTarget (the wreck) after a kill
  engine::Ref<engine::GameObject> otherTarget;
  bool targetOnRoad = true;  // strike the traffic lanes; else beside the road
  bool ready = false;

  void Create();              // a new bolt shape
  void LightningMovement();   // one flicker
  void Strike();              // the next strike point
  void Remove();              // no more strikes this run
  bool Sight(Sighting& out) const override;

  void OnEnable() override;
  void Start() override;  // first active: set up a second later
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void LateStart();
  void ChooseLanes();
  void ClearMarkers();
  void NewJitter();
  void PlaceBoltPoints(bool fromMarkerOffsets);
  void SetWidths(float now);
  void ReportPassing();
  engine::Routine RemoveAfterRealSeconds(float seconds);

  bool passReported_ = true;  // the live strike's passing was told
};
