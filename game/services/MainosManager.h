#pragma once
#include "engine/core/Component.h"

// The advertising manager; one instance for the whole application.
class MainosManager : public engine::Component {
 public:
  static MainosManager* Instance;

  void GameStart();  // a run started

  void Awake() override;
  void OnDestroy() override;
};
