#include "game/hud/Strada_UIDashboardDisplay.h"

void Strada_UIDashboardDisplay::BoostPlusSeconds(float /*seconds*/) {}
void Strada_UIDashboardDisplay::TimePlusSeconds(float /*seconds*/) {}
void Strada_UIDashboardDisplay::LaneBoostUI(float /*value*/) {}
void Strada_UIDashboardDisplay::DiamondInfo() {}
