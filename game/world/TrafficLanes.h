#pragma once
#include <span>

// Lane rules shared by the traffic pool and its cars. Lanes are indexed left to right; with 4
// lanes 0-1 and 2-3 are the two carriageways, with 6 lanes 0-2 and 3-5.
namespace TrafficLanes {

// The lane a due lane change moves to. `roll` in [0, 1] picks between the two neighbours of a
// middle lane of a 6-lane road (below 0.5: the left one). Any lane count other than 4 or 6
// keeps the current lane, so a car only re-centres.
int ChangeTarget(int laneCount, int currentLine, float roll);

// Index of the lane centre nearest to x; ties keep the lower index; 0 when there are no lanes.
int Nearest(std::span<const float> laneCentres, float x);

}  // namespace TrafficLanes
