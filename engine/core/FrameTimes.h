#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// The wall-clock lengths of a run of frames, for benchmarks.
class FrameTimes {
 public:
  void Reserve(size_t frames) { milliseconds_.reserve(frames); }
  void Add(double milliseconds) { milliseconds_.push_back(milliseconds); }
  size_t count() const { return milliseconds_.size(); }
  bool empty() const { return milliseconds_.empty(); }
  // The length below which a share `q` (0..1) of the frames lie: 0.5 the median, 0.99 the
  // 99th percentile. 0 when nothing was measured.
  double Quantile(double q) const;

 private:
  std::vector<double> milliseconds_;
};

}  // namespace engine
