#include "game/garage/Strada_MainMenuHandler.h"

void Strada_MainMenuHandler::TutorialOpen(const std::string& cacheName) { tutoCache = cacheName; }
