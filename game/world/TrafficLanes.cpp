/*
 * Chooses lanes by index or by position and keeps no state.
 */
#include "game/world/TrafficLanes.h"

#include <cmath>

namespace TrafficLanes {

int ChangeTarget(int laneCount, int currentLine, float roll) {
  if (laneCount == 4) {
    switch (currentLine) {
      case 0: return 1;
      case 1: return 0;
      case 2: return 3;
      case 3: return 2;
      // An index outside the road comes back unchanged.
      default: return currentLine;
    }
  }
  if (laneCount == 6) {
    switch (currentLine) {
      case 0: return 1;
      case 1: return roll < 0.5f ? 0 : 2;
      case 2: return 1;
      case 3: return 4;
      case 4: return roll < 0.5f ? 3 : 5;
      case 5: return 4;
      default: return currentLine;
    }
  }
  return currentLine;
}

int Nearest(std::span<const float> laneCentres, float x) {
  int best = 0;
  // Only a strictly smaller distance replaces the best. Centres -4, 0 and 4 with x = 2 give 6, 2
  // and 2, so index 1 stays; a lane 9999 or more away is never taken.
  float bestDistance = 9999.0f;
  for (size_t i = 0; i < laneCentres.size(); ++i) {
    const float d = std::fabs(laneCentres[i] - x);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace TrafficLanes
