#pragma once
#include "engine/core/Component.h"

// The finish-line marker of a race stage: two seconds after the scene starts it stands at the
// goal line, the stage's goal distance past the car's start. Without a goal it stays where
// the scene put it.
class Goal : public engine::Component {
 public:
  void Start() override;

 private:
  void Place();
};
