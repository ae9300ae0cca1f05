#pragma once
#include <memory>

#include "game/session/GameSession.h"
#include "game/session/StageRun.h"

// Opens the game session a run or a scene plays in.
class SessionStart {
 public:
  SessionStart() = delete;
  // The session, or nothing and why: broken game data, or a window that cannot open
  // (noWindow), or a store that cannot be used.
  static std::unique_ptr<GameSession> Open(const SessionConfig& config, RunError& error);
};
