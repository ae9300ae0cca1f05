#pragma once
#include "engine/core/Component.h"

// Starts the radio music when its scene opens.
class PlayMusic : public engine::Component {
 public:
  void Start() override;
};
