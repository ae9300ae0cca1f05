#pragma once
#include "engine/core/Component.h"

// Marks an object that is only a placing aid: it hides itself as soon as it wakes.
class Strada_Bomb : public engine::Component {
 public:
  void Awake() override;
};
