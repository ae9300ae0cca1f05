#include "game/core/Strada_GamePlayHandler.h"

#include "engine/core/Objects.h"

engine::Event<> Strada_GamePlayHandler::OnPaused;
engine::Event<> Strada_GamePlayHandler::OnResumed;
engine::Ref<Strada_GamePlayHandler> Strada_GamePlayHandler::instance;

Strada_GamePlayHandler* Strada_GamePlayHandler::Instance() { return engine::FindCached(instance); }

void Strada_GamePlayHandler::Paused() {
  paused = !paused;
  if (paused) {
    OnPaused.Invoke();
  } else {
    OnResumed.Invoke();
  }
}
