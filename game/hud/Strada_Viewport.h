#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class GameObject;
class Graphic;
class RectTransform;
}  // namespace engine
class Strada_PlayerHandler;

// A HUD marker held beside the car on screen, a metre to its left or right. It lights up while
// that side's near-miss ray touches a traffic car, so the player sees the pass coming.
class Strada_Viewport : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;  // the car; found after the first frame
  bool leftSide = false;
  engine::Ref<engine::Graphic> marker;    // faded out while nothing is beside the car
  float litAlpha = 0.9f;

  void Awake() override;
  void LateUpdate() override;

 private:
  bool SideTouched() const;
  void Place();

  engine::Ref<engine::RectTransform> rect_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<Strada_PlayerHandler> player_;
};
