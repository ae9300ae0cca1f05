/*
 * Picks a quantile by partly sorting a copy, so the recorded order stays intact.
 */
#include "engine/core/FrameTimes.h"

#include <algorithm>

namespace engine {

double FrameTimes::Quantile(double q) const {
  if (milliseconds_.empty()) return 0.0;
  std::vector<double> sorted = milliseconds_;
  const size_t last = sorted.size() - 1;
  // With four samples, 0.5 picks index 2, while 1.0 gives 4 and is held to 3.
  const size_t at = std::min(last, static_cast<size_t>(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size())));
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
  return sorted[at];
}

}  // namespace engine
