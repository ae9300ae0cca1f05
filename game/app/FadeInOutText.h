#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

// A one-line note that fades in and out again on its object's label; invisible when done.
class FadeInOutText : public engine::Component {
 public:
  engine::Color transpa{1.0f, 1.0f, 1.0f, 0.0f};  // the label's colour when not shown
  engine::RuntimeState<engine::Ref<engine::Text>> label;  // its own object's label, taken at Awake
  engine::RuntimeState<engine::Tween> myTween;

  // Shows s from invisible: 0.5 s in, 0.5 s out, after each frame's game time.
  void Play(const std::string& s);

  void Awake() override;
  void OnDestroy() override;
};
