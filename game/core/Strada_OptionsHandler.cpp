/*
 * Forwards to a toggle, so calling it while unpaused pauses the game.
 */
#include "game/core/Strada_OptionsHandler.h"

#include "game/core/Strada_GamePlayHandler.h"

void Strada_OptionsHandler::ResumeGame() {
  if (Strada_GamePlayHandler* handler = Strada_GamePlayHandler::Instance()) handler->Paused();
}
