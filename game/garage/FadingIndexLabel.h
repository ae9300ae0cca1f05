#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A position counter ("3/12") that flashes up when the position changes and fades out.
class FadingIndexLabel : public engine::Component {
 public:
  engine::Ref<engine::Text> myText;         // its own label, taken at creation
  engine::Vec4 c1{1.0f, 1.0f, 1.0f, 0.0f};  // the label colour; only the alpha changes
  float fadePerSecond = 0.5f;
  float flashAlpha = 0.4f;

  void Awake() override;   // takes the label and makes it transparent
  void Update() override;  // the alpha falls to 0
  void UpdateText(int id, int total);  // "(id + 1)/total", alpha back to flashAlpha
};
