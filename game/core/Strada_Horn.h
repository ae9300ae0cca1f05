#pragma once
#include "engine/core/Component.h"

// The on-screen headlight-flash button of the touch controls: the player car's high beams
// are on exactly while it is held. Only shown with the mobile controls.
class Strada_Horn : public engine::Component {
 public:
  bool isPressing = false;

  void Press() { isPressing = true; }
  void Release() { isPressing = false; }

  void OnEnable() override;
  void Update() override;
};
