#include "game/hud/Strada_DynamicScoreDisplayer.h"

void Strada_DynamicScoreDisplayer::DisplayScore(int score, float /*offset*/, const std::string& note) {
  lastText = note + "\n+" + std::to_string(score);
}
