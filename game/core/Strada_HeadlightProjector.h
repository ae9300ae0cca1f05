#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine
class Strada_GamePlayHandler;

// The light cone a headlight throws on the road: a tinted pool in front of the lamp that
// follows the headlight's switch, colour and range (longer and narrower for a longer
// reach), faint by day and bright at night.
class Strada_HeadlightProjector : public engine::Component {
 public:
  engine::Ref<Strada_GamePlayHandler> gpHandler;  // empty in the garage
  engine::Ref<engine::MeshRenderer> projector;    // the pool's renderer, made at start
  engine::Ref<engine::Light> headlight;           // on this object or a parent
  float farClipPlane = 10.0f;  // metres the cone reaches
  float fieldOfView = 40.0f;   // degrees across
  float groundDrop = 0.85f;    // metres from the lamp down to the road

  void Start() override;
  void Update() override;

 private:
  void MakePool();
  void ShapePool();
};
