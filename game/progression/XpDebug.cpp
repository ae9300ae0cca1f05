/*
 * Copies the stored points into the label text when enabled or asked, not continuously.
 */
#include "game/progression/XpDebug.h"

#include "game/progression/StoreKeys.h"

void XpDebug::OnEnable() {
  ManualUpdate();
  labelEnabled = true;
}

void XpDebug::OnDisable() { labelEnabled = false; }

void XpDebug::ManualUpdate() { text = "XP " + std::to_string(StoreKeys::Xp.Get()); }
