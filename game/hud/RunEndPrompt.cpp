/*
 * Shows the end of a run and then waits for a key. The player's death event starts ShowAfter,
 * which fills and opens the panel and sets shown; Update ignores the keys until then.
 */
#include "game/hud/RunEndPrompt.h"

#include <cmath>

#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Strada_GamePlayHandler.h"
#include "game/core/Strada_PlayerHandler.h"

namespace {
const char* EndingTitle() {
  const GameManager* gm = GameManager::Instance;
  // The goal is tested first, so a run with both flags set counts as finished.
  if (gm && gm->goal) return "GOAL!";
  if (gm && gm->timesUp) return "TIME UP";
  return "BUSTED";
}
}  // namespace

void RunEndPrompt::OnEnable() {
  diedId_ = Strada_PlayerHandler::OnPlayerDied.Subscribe(
      [this](Strada_PlayerHandler* player) { StartRoutine(ShowAfter(1.0f, player)); });
}

void RunEndPrompt::OnDisable() { Strada_PlayerHandler::OnPlayerDied.Unsubscribe(diedId_); }

engine::Routine RunEndPrompt::ShowAfter(float realSeconds, engine::Ref<Strada_PlayerHandler> player) {
  // The car may be gone after the wait, so player is a Ref tested again below; the title does not
  // need it.
  co_await engine::WaitRealSeconds{realSeconds};
  if (title) title->text = EndingTitle();
  if (summary && player) {
    summary->text = "SCORE " + std::to_string(static_cast<int>(player->score)) + "\n\nENTER: RESTART     Q: QUIT";
  }
  if (panel) panel->SetActive(true);
  shown = true;
}

void RunEndPrompt::Update() {
  if (!shown) return;
  if (engine::Input::GetKeyDown(engine::Key::Return) || engine::Input::GetKeyDown(engine::Key::KeypadEnter)) {
    // Cleared first, so a second key press cannot ask for another restart.
    shown = false;
    if (Strada_GamePlayHandler* handler = Strada_GamePlayHandler::Instance()) handler->RestartGame();
  } else if (engine::Input::GetKeyDown(engine::Key::Q)) {
    engine::Engine::Get().RequestQuit();
  }
}
