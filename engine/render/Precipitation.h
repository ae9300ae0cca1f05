#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Color.h"
#include "engine/render/LiveList.h"

namespace engine {

struct PrecipitationSettings {
  int count = 900;                   // drops, made once
  Vec3 area{36.0f, 16.0f, 48.0f};    // the box they fall in: width, height, depth
  float ahead = 14.0f;               // the box's centre this far along the object's +z
  float fallSpeed = 16.0f;           // metres per second
  Vec3 wind{0.8f, 0.0f, -2.0f};      // added to the fall
  float streakLength = 0.9f;         // drawn along the motion; 0 draws square flakes
  float width = 0.035f;
  Color color{0.78f, 0.82f, 0.9f, 0.55f};
};

// Rain or snow falling around its object (the camera): drops move on game time inside a box
// that travels with the object and wrap round its faces, so the weather never runs out and
// nothing is made after Awake. A drop's place follows from where it started and the time, so
// nothing moves the drops frame by frame: only a frame that draws them works them out.
class Precipitation : public Component {
 public:
  Precipitation() = default;
  Precipitation(const Precipitation& other) : Component(other), settings(other.settings) {}

  struct Drop {
    Vec3 start;   // where it was when the weather began
    float speed;  // share of the fall speed, so drops do not fall in step
  };

  PrecipitationSettings settings;

  const std::vector<Drop>& drops() const { return drops_; }
  Vec3 Velocity(const Drop& drop) const;
  Vec3 BoxCentre() const;
  // Where the box is now and how long the weather has fallen: worked out once for all drops.
  struct Moment {
    Vec3 centre;
    float elapsed;
  };
  Moment Now() const;
  // Where the drop is at `now`, inside the box around the object.
  Vec3 PositionOf(const Drop& drop, const Moment& now) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LiveList<Precipitation>;
  int liveIndex_ = -1;
  std::vector<Drop> drops_;
  float startTime_ = 0.0f;  // game time at Awake
  Random random_{0x7a17};
};

}  // namespace engine
