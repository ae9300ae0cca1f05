#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// Clicks when its button is pressed: a one-shot source on the main camera that goes when the
// click has played. Silent while the sound is muted.
class Strada_ButtonSound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> clickSound;  // the last one made

  void OnEnable() override;
  void OnDisable() override;
  void Click();

 private:
  engine::SubscriptionId clickId_ = 0;
};
