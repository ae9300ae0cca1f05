#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// A row of up to five stars (diamonds), yellow for those achieved and grey for the rest;
// the garage centres shorter rows.
class StarMeter : public engine::Component {
 public:
  engine::Vec4 greyStar{0.45f, 0.45f, 0.5f, 1.0f};
  engine::Vec4 yellowStar{1.0f, 0.85f, 0.1f, 1.0f};
  std::array<engine::Ref<engine::Image>, 5> stars;  // left to right
  bool autoSize = false;
  int size = 84;
  int paddingSize = 100;

  void Hide();
  void UpdateStars(int x);                 // stars 0..x-1 yellow, all five shown
  void UpdateStars(int achieved, int max); // a centred row of max stars

  void Awake() override;

 private:
  void Show(int star, bool yellow);
};
