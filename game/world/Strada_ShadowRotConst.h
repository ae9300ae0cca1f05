#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// Keeps a shadow quad lying flat under its parent, turning only with the parent's heading.
class Strada_ShadowRotConst : public engine::Component {
 public:
  engine::Ref<engine::GameObject> root;  // the parent's object, found when first active

  void Start() override;
  void Update() override;
};
