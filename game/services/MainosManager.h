#pragma once
#include "engine/core/Component.h"

// The advertising manager; one instance for the whole application.
class MainosManager : public engine::Component {
 public:
  static MainosManager* Instance;

  bool busy = false;  // an advert is on screen; no advert provider is connected yet

  void GameStart();  // a run started

  void Awake() override;
  void OnDestroy() override;
};
