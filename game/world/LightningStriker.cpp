/*
 * LateStart, a second after Start, finds the car, builds the bolt, picks the lanes and sets ready,
 * without which Update does nothing. Update then strikes on a game-time schedule, reports when the
 * car passes the bolt and redraws the line every freq seconds. A kill in OnTriggerEnter sets
 * useOther, which moves the bolt with otherTarget on unscaled time until the routine calls Remove.
 * Remove ends the striking by setting nextStrike to infinity.
 */
#include "game/world/LightningStriker.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_PlayerHandler.h"
#include "game/core/WorldLayers.h"
#include "game/core/utils/MyUtils.h"
#include "game/world/BoxSight.h"
#include "game/world/RoadEvents.h"
#include "game/world/Strada_TrafficPooling.h"

namespace {

constexpr float kLateStart = 1.0f;
constexpr float kFollowWreck = 0.5f;  // real seconds
constexpr float kOutOfSight = -99.0f;
constexpr int kJitterPoints = 4;
// No clock reading is greater than infinity, so Update's test against nextStrike stays false.
constexpr float kNever = std::numeric_limits<float>::infinity();

engine::Clock& Clock() { return engine::Engine::Get().clock(); }

}  // namespace

void LightningStriker::OnEnable() { useOther = false; }

void LightningStriker::Start() {
  ready = false;
  useOther = false;
  Invoke("LateStart", [this] { LateStart(); }, kLateStart);
}

void LightningStriker::LateStart() {
  player = engine::FindObjectOfType<Strada_PlayerHandler>();
  // Without a car or the traffic lanes, ready stays false and the component remains idle.
  if (!player || !Strada_TrafficPooling::Instance()) {
    nextStrike = kNever;
    return;
  }
  Create();
  p = &player->gameObject();
  ChooseLanes();
  // With minFreq at 2, the wait is 2 to 7 seconds; Update uses the same formula between strikes.
  nextStrike = Clock().time() + minFreq + 5.0f * engine::Rng().Value();
  ready = true;
}

// On the road: the traffic lanes. Beside it: two points left and two right, well off the road.
void LightningStriker::ChooseLanes() {
  lanes.clear();
  if (targetOnRoad) {
    for (const engine::Transform* line : Strada_TrafficPooling::Instance()->lines) {
      if (line) lanes.push_back(line->position().x);
    }
    return;
  }
  engine::Random& rng = engine::Rng();
  // The upper bound of an integer Range is excluded, so the left points lie from -13 to -42 and
  // the right ones from 13 to 42.
  for (int i = 0; i < 2; ++i) lanes.push_back(static_cast<float>(-13 - rng.Range(0, 30)));
  for (int i = 0; i < 2; ++i) lanes.push_back(static_cast<float>(rng.Range(13, 43)));
}

void LightningStriker::Create() {
  engine::Random& rng = engine::Rng();
  v = rng.Range(0.4f, 0.7f);
  // Create is public and may run again, so the old markers go first.
  ClearMarkers();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* marker = engine::CreateObject("lightningVertex_" + std::to_string(i));
    // Markers stay inactive because they only store positions for PlaceBoltPoints.
    marker->SetActive(false);
    const float a = static_cast<float>(rng.Range(-maxAmplitude, maxAmplitude));
    const float b = static_cast<float>(rng.Range(-maxAmplitude, maxAmplitude));
    const engine::Vec3 offset = engine::axis::up * static_cast<float>(edgeLength * i) + engine::axis::right * a + engine::axis::forward * b;
    // Later markers are offsets from the world origin, not from this object: with edgeLength 3,
    // marker 4 sits at height 12. PlaceBoltPoints adds the strike point to them.
    marker->transform().SetPosition(i == 0 ? transform().position() : offset);
    markers.emplace_back(marker);
  }
  NewJitter();
  if (!lineRenderer) return;
  lineRenderer->SetPositionCount(count);
  MyUtils::shuffledListVectors(randomPos);
  PlaceBoltPoints(false);
  SetWidths(Clock().time());
}

void LightningStriker::ClearMarkers() {
  for (const engine::Ref<engine::GameObject>& marker : markers) engine::Destroy(marker.get());
  markers.clear();
}

void LightningStriker::NewJitter() {
  randomPos.clear();
  for (int i = 0; i < kJitterPoints; ++i) randomPos.push_back(engine::Rng().InsideUnitSphere() * static_cast<float>(maxAmplitude));
}

// Point 0 is the strike point; the others rise from it along the markers' zigzag.
void LightningStriker::PlaceBoltPoints(bool fromMarkerOffsets) {
  // Both limits are needed, as count is a public field and can differ from the number of markers
  // made.
  for (int i = 1; i < count && i < static_cast<int>(markers.size()); ++i) {
    const engine::Vec3 marker = markers[static_cast<size_t>(i)] ? markers[static_cast<size_t>(i)]->transform().position() : engine::Vec3(0.0f);
    // Four jitters serve all the points in turn, so points 1, 5, 9 and 13 share one. The list must
    // not be empty here.
    const engine::Vec3 jitter = randomPos[static_cast<size_t>((i - 1) % kJitterPoints)];
    lineRenderer->SetPosition(i, (fromMarkerOffsets ? strikePos : engine::Vec3(0.0f)) + marker + jitter);
  }
  lineRenderer->SetPosition(0, strikePos);
}

void LightningStriker::SetWidths(float now) {
  const float w = minLineWidth + waveAmplitude * std::sin(now * waveSpeed);
  // Create draws v between 0.4 and 0.7, which makes the line thinner at the strike point than at
  // its top.
  lineRenderer->startWidth = w * v;
  lineRenderer->endWidth = w;
}

void LightningStriker::Update() {
  if (!ready) return;
  float clock = Clock().time();
  if (useOther) {
    if (otherTarget) strikePos = otherTarget->transform().position();
    transform().SetPosition(strikePos);
    // Unscaled time keeps the bolt flickering on the wreck even if game time is slowed.
    clock = Clock().unscaledTime();
  } else if (clock > nextStrike) {
    nextStrike = clock + minFreq + 5.0f * engine::Rng().Value();
    Strike();
  }
  ReportPassing();
  if (clock > updateLightningAt) LightningMovement();
}

void LightningStriker::LightningMovement() {
  if (lineRenderer && !randomPos.empty()) {
    // Reordering the same four jitters is enough to change the shape on each flicker; new ones are
    // drawn only per strike.
    MyUtils::shuffledListVectors(randomPos);
    PlaceBoltPoints(true);
    SetWidths(Clock().time());
  }
  // Must use the clock that Update compares it with, which depends on useOther.
  updateLightningAt = (useOther ? Clock().unscaledTime() : Clock().time()) + freq;
}

void LightningStriker::Strike() {
  if (lineRenderer) lineRenderer->SetEnabled(true);
  NewJitter();
  engine::Random& rng = engine::Rng();
  if (!lanes.empty()) strikePos.x = lanes[static_cast<size_t>(rng.Range(0, static_cast<int>(lanes.size())))];
  // With the car at z 200, the strike lands between 250 and 299.
  strikePos.z = (p ? p->transform().position().z : 0.0f) + static_cast<float>(rng.Range(50, 100));
  // After game over the bolt is put far behind instead of ahead of the car.
  if (GameManager::Instance && GameManager::Instance->gameOver) strikePos.z = kOutOfSight;
  transform().SetPosition(strikePos);
  // Arms the report for this strike. If the car had not reached the previous one, that passing is
  // never reported.
  passReported_ = false;
  RoadEvents::OnLightningStrike.Invoke(strikePos);
}

// Once a strike, when the car comes level with it during the run: how far to the side it
// went by.
void LightningStriker::ReportPassing() {
  if (passReported_ || !p || useOther) return;
  const engine::Vec3 car = p->transform().position();
  if (car.z < strikePos.z) return;
  // Set before the run is checked, so a passing outside the run is used up without an event.
  passReported_ = true;
  const GameManager* game = GameManager::Instance;
  if (game && game->gameStartTime > 0.0f && !game->gameOver) RoadEvents::OnStrikePassed.Invoke(std::fabs(car.x - strikePos.x));
}

// The trigger sits on a layer only the player car meets.
void LightningStriker::OnTriggerEnter(engine::Collider& other) {
  Strada_PlayerHandler* car = player.get();
  if (!ready || useOther || other.gameObject().layer() != WorldLayers::kPlayerCar || !car) return;
  // Has to come before useOther is set, because ReportPassing does nothing while the bolt follows
  // the wreck.
  ReportPassing();
  car->InstaKill();
  GameManager* game = GameManager::Instance;
  // Without a wreck to follow, the bolt stays where it struck and the schedule goes on.
  if (!game || !game->playerCopy) return;
  otherTarget = game->playerCopy;
  useOther = true;
  StartRoutine(RemoveAfterRealSeconds(kFollowWreck));
}

engine::Routine LightningStriker::RemoveAfterRealSeconds(float seconds) {
  // Real seconds match the unscaled clock used while following, so slowed game time does not
  // prolong it.
  co_await engine::WaitRealSeconds{seconds};
  Remove();
}

void LightningStriker::Remove() {
  useOther = false;
  nextStrike = kNever;
  if (lineRenderer) lineRenderer->SetEnabled(false);
  transform().SetPosition(engine::Vec3(0.0f));
}

bool LightningStriker::Sight(Sighting& out) const {
  if (!ready || useOther || !lineRenderer || !lineRenderer->enabled()) return false;
  return BoxSight::Of(gameObject(), SightRole::Wall, out);
}
