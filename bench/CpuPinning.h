#pragma once
#include <sched.h>

#include <string>

// Keeps the process on the first `cores` processors it was allowed when made, and gives the
// old set back when it goes: headless figures on one core, windowed ones on two (threads
// started meanwhile, such as Mesa's rasteriser threads, inherit the set). Run the benchmarks
// under `taskset -c 0,1` to choose which two.
class CpuPinning {
 public:
  explicit CpuPinning(int cores);
  ~CpuPinning();
  CpuPinning(const CpuPinning&) = delete;
  CpuPinning& operator=(const CpuPinning&) = delete;

  int cores() const { return cores_; }  // fewer than asked when fewer were allowed
  std::string Describe() const;          // "cpu 0,1"

 private:
  cpu_set_t previous_;
  cpu_set_t pinned_;
  int cores_ = 0;
};
