/*
 * Holds the results routine, which waits one real-time second and ends.
 */
#include "game/progression/Strada_GameOverPanel.h"

engine::Routine Strada_GameOverPanel::DisplayResults(Strada_PlayerHandler* /*player*/) {
  co_await engine::WaitRealSeconds{1.0f};
}
