/*
 * Narrows the process's allowed processors on construction and restores them on destruction. If
 * the current set cannot be read, the core count stays 0 and neither step changes anything; from
 * an allowed set of 2, 3 and 5, asking for two pins 2 and 3.
 */
#include "CpuPinning.h"

CpuPinning::CpuPinning(int cores) {
  CPU_ZERO(&previous_);
  CPU_ZERO(&pinned_);
  if (sched_getaffinity(0, sizeof previous_, &previous_) != 0) return;
  for (int cpu = 0; cpu < CPU_SETSIZE && cores_ < cores; ++cpu) {
    if (!CPU_ISSET(cpu, &previous_)) continue;
    CPU_SET(cpu, &pinned_);
    ++cores_;
  }
  if (cores_ > 0) sched_setaffinity(0, sizeof pinned_, &pinned_);
}

CpuPinning::~CpuPinning() {
  if (cores_ > 0) sched_setaffinity(0, sizeof previous_, &previous_);
}

std::string CpuPinning::Describe() const {
  std::string cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &pinned_)) continue;
    if (!cpus.empty()) cpus += ',';
    cpus += std::to_string(cpu);
  }
  return "cpu " + cpus;
}
