#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The notice of the newest stages, shown once: the first time it also preselects the newest
// stage not played yet in the stage selector.
class WhatsNew : public engine::Component {
 public:
  engine::Ref<engine::GameObject> whatsNew;  // the notice panel

  void Start() override;
  void ButtonClick();  // hides the notice

 private:
  static void PreselectNewestUnplayedStage();
};
