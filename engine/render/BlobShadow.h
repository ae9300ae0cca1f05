#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/LiveList.h"

namespace engine {

// A soft dark ellipse on the ground under its object, turning with the object's heading.
// Cheap stand-in for real shadows; the lowest quality level leaves them out.
class BlobShadow : public Component {
 public:
  BlobShadow() = default;
  BlobShadow(const BlobShadow&) = default;

  Vec2 size{2.0f, 4.0f};     // width (x) and length (z) in metres
  float opacity = 0.55f;
  float groundHeight = 0.03f;  // world y of the ground it lies on

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LiveList<BlobShadow>;
  RuntimeState<int, -1> liveIndex_;  // runtime: its slot in the live list
};

}  // namespace engine
