#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class BoxCollider;
class Collider;
class Transform;
}  // namespace engine

class Strada_TrafficCar;

// The play scene's fixed set of traffic cars: all are made when the pool first becomes active
// and then recycled for the whole run. A car the camera has passed by 15 is moved to a random
// lane 100-300 ahead (80-120 for the first cars) and starts driving again; a placement that
// overlaps another car or the player leaves it waiting where it was put.
class Strada_TrafficPooling : public engine::Component {
 public:
  // One kind of traffic car and how many copies of it the pool holds.
  struct TrafficCars {
    engine::Template trafficCar;
    int frequence = 0;
  };

  engine::Ref<engine::GameObject> reference;  // the main camera's object
  // Lane markers in lane order; a lane's centre is its marker's x.
  std::vector<engine::Transform*> lines;
  std::vector<TrafficCars> trafficCars;
  std::vector<engine::Ref<Strada_TrafficCar>> _trafficCars;
  int firstCarsMax = 2;
  int carsPlaced = 0;
  int trafficCarLayerMask = 256;
  int playerLayerMask = 4096;

  // The scene's pool, looked up on first use and again once the stored one is gone.
  static Strada_TrafficPooling* Instance();

  // Recycling runs while the run is live (the countdown is over).
  bool animateNow() const;
  // Index of the lane marker nearest to x (ties keep the lower index).
  int NearestLane(float x) const;

  void Start() override;  // makes every car of the run, all waiting inactive at the origin
  void Update() override;

  void CreateTraffic();
  void AnimateTraffic();
  void ReAlignTraffic(Strada_TrafficCar& realignableObject);
  // True when nothing but the car's own body is within 3 of its body collider.
  bool ProximityCheck(const engine::BoxCollider& bodyCollider);

 private:
  float CameraZ();

  static engine::Ref<Strada_TrafficPooling> instance;
  std::vector<engine::Collider*> overlaps_;
  std::vector<float> laneCentres_;
};
