#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}

// The curved world: swings the sideways and the vertical bend of every world shader between a
// positive and a negative target at random intervals, and rolls the camera a little with the
// sideways bend. The bend is only drawn: physics, traffic and the autopilot see a straight
// road. It freezes when the run ends.
class CurveController : public engine::Component {
 public:
  static CurveController* Static;  // the scene's controller

  bool randomStartX = false;
  bool randomStartY = false;
  float CurveX = 0.0f;  // sideways bend now
  float CurveY = 0.0f;  // vertical bend now
  float startX = 0.0f;
  float startY = 0.0f;
  float TargetX = -0.0008f;
  float TargetY = -0.0005f;
  float changeSpeed = 0.16f;  // share of the gap closed per second
  float Distance = 0.0f;      // "_Dist": how far ahead of the camera the bend begins
  engine::Ref<engine::GameObject> camTrans;  // the main camera, whose transform rolls
  bool canUpdate = true;  // false freezes the bend and the roll
  float nextChangeX = 1.0f;
  float nextChangeY = 1.0f;
  engine::Vec2 minMaxDurationX{7.0f, 19.0f};
  engine::Vec2 minMaxDurationY{7.0f, 19.0f};

  void SwapXCurveDir() { TargetX = -TargetX; }
  void SwapYCurveDir() { TargetY = -TargetY; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SwapTargetsWhenDue(float now);
  void Bend(float dt);
  static engine::Quat Rolled(const engine::Transform& camera, float curveX);

  engine::SubscriptionId endedId_ = 0;
};
