#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

// The play scene's flow: countdown, pause, restart.
class Strada_GamePlayHandler : public engine::Component {
 public:
  static engine::Event<> OnPaused;
  static engine::Event<> OnResumed;

  bool gameStarted = false;  // the countdown is over and the run is live
  bool paused = false;

  // The scene's handler, looked up on first use and again once the stored one is gone.
  static Strada_GamePlayHandler* Instance();

  // Toggles pause and tells the listeners.
  void Paused();

 private:
  static engine::Ref<Strada_GamePlayHandler> instance;
};
