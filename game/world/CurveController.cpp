#include "game/world/CurveController.h"

#include "game/core/RunEvents.h"

void CurveController::OnEnable() {
  endedId_ = RunEvents::OnRunEnded.Subscribe([this](RunEnding) { canUpdate = false; });
}

void CurveController::OnDisable() { RunEvents::OnRunEnded.Unsubscribe(endedId_); }
