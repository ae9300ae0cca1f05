/*
 * Recycles a fixed set of cars by moving those the camera has left behind to a random lane ahead
 * of it. Start makes inactive copies; while the run is live, Update compares each with the camera
 * and hands those left behind to ReAlignTraffic. That positions the car, wakes it, lets it reset,
 * and only then tests the spot for overlap. A rejected car goes inactive but stays in the list.
 */
#include "game/world/Strada_TrafficPooling.h"

#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/world/MainCameraObject.h"
#include "game/world/Strada_TrafficCar.h"
#include "game/world/TrafficLanes.h"

namespace {

constexpr float kPassedBy = 15.0f;
constexpr float kPlacementClearance = 3.0f;

}  // namespace

engine::Ref<Strada_TrafficPooling> Strada_TrafficPooling::instance;

Strada_TrafficPooling* Strada_TrafficPooling::Instance() { return engine::FindCached(instance); }

bool Strada_TrafficPooling::animateNow() const {
  Strada_GamePlayHandler* flow = Strada_GamePlayHandler::Instance();
  return flow && flow->gameStarted;
}

int Strada_TrafficPooling::NearestLane(float x) const {
  std::vector<float> centres;
  // A missing marker keeps its slot with a far-off centre, so the other indices still match lines.
  for (const engine::Transform* line : lines) centres.push_back(line ? line->position().x : 9999.0f);
  return TrafficLanes::Nearest(centres, x);
}

void Strada_TrafficPooling::Start() {
  carsPlaced = 0;
  reference = MainCameraObject();
  CreateTraffic();
}

void Strada_TrafficPooling::CreateTraffic() {
  for (const TrafficCars& kind : trafficCars) {
    for (int i = 0; i < kind.frequence; ++i) {
      engine::GameObject* copy = kind.trafficCar.Instantiate(engine::Vec3(0.0f), engine::kIdentity);
      if (!copy) continue;
      if (auto* car = copy->GetComponent<Strada_TrafficCar>()) _trafficCars.emplace_back(car);
      copy->SetActive(false);
    }
  }
}

void Strada_TrafficPooling::Update() {
  if (animateNow()) AnimateTraffic();
}

void Strada_TrafficPooling::AnimateTraffic() {
  const float cameraZ = CameraZ();
  for (const engine::Ref<Strada_TrafficCar>& car : _trafficCars) {
    // Inactive cars are tested too, which is how waiting ones return. With the camera at 100, a
    // car at 84 is moved and one at 85 is not yet.
    if (car && cameraZ > car->transform().position().z + kPassedBy) ReAlignTraffic(*car);
  }
}

void Strada_TrafficPooling::ReAlignTraffic(Strada_TrafficCar& realignableObject) {
  if (lines.empty()) return;
  engine::Random& rng = engine::Rng();
  const int lane = rng.Range(0, static_cast<int>(lines.size()));
  int ahead = rng.Range(100, 300);
  // carsPlaced counts only accepted placements, so a rejected one does not use up a near start.
  if (carsPlaced < firstCarsMax) ahead = rng.Range(80, 120);

  realignableObject.currentLine = lane;
  const float x = lines[static_cast<size_t>(lane)]->position().x;
  engine::Transform& t = realignableObject.transform();
  t.SetPosition(engine::Vec3(x, 0.0f, CameraZ() + static_cast<float>(ahead)));
  GameManager* game = GameManager::Instance;
  // On a two-way road, lanes at x 0 or below face the camera's side of the road, turned by 180
  // degrees.
  const bool oncoming = game && game->twoWay && x <= 0.0f;
  t.SetRotation(oncoming ? engine::EulerDegrees(0.0f, 180.0f, 0.0f) : engine::kIdentity);

  engine::GameObject& car = realignableObject.gameObject();
  if (!car.activeSelf()) car.SetActive(true);
  car.SendMessage("OnReAligned");

  engine::BoxCollider* body = realignableObject.bodyCollider.get();
  // Tested after the move because the query starts from the collider's present position. A car
  // without a body collider counts as placed.
  if (body && !ProximityCheck(*body)) {
    car.SetActive(false);  // tried again once the camera has passed this spot
  } else {
    carsPlaced += 1;
  }
}

bool Strada_TrafficPooling::ProximityCheck(const engine::BoxCollider& bodyCollider) {
  engine::Physics::OverlapSphere(bodyCollider.transform().position(), kPlacementClearance, overlaps_,
                                 static_cast<uint32_t>(trafficCarLayerMask | playerLayerMask));
  for (const engine::Collider* other : overlaps_) {
    if (other != &bodyCollider) return false;
  }
  return true;
}

float Strada_TrafficPooling::CameraZ() {
  // Looked up again while the reference is empty; with no camera, z counts as 0.
  if (!reference) reference = MainCameraObject();
  return reference ? reference->transform().position().z : 0.0f;
}
