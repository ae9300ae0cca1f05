/*
 * Turns each way a GameSession can fail to open into a RunError. A runtime_error other than an
 * AssetError counts as a missing window only when the session is not headless.
 */
#include "game/session/SessionStart.h"

#include <stdexcept>

#include "engine/core/JsonAsset.h"

std::unique_ptr<GameSession> SessionStart::Open(const SessionConfig& config, RunError& error) {
  std::unique_ptr<GameSession> session;
  try {
    session = std::make_unique<GameSession>(config);
  } catch (const engine::AssetError& e) {
    error = {e.what(), false, false};
    return nullptr;
  } catch (const std::runtime_error& e) {
    error = {e.what(), false, !config.headless};
    return nullptr;
  }
  if (!session->error().empty()) {
    error = {session->error(), false, false};
    return nullptr;
  }
  return session;
}
