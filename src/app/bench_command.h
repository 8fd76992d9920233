#pragma once
// `pomrit --bench`: what every scene costs, headless. For each scene, the time and heap allocations of
// its first (cold) load, then the CPU time of each frame over a minute of play at its busiest moment,
// printed as the median and the 99th percentile.

#include <atomic>
#include <ostream>

#include "app/command_line.h"

namespace app {

// Counted by the game binary's own allocation functions; stays at zero where they are not replaced
// (the tests), and the bench then says so.
extern std::atomic<long> gHeapAllocations;
extern std::atomic<bool> gHeapAllocationsCounted;

int RunBench(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
