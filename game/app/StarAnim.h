#pragma once
#include "engine/core/Component.h"

// The star marker's exit animation.
class StarAnim : public engine::Component {
 public:
  // Animates the marker out and hides its object.
  void Play();
};
