#pragma once
// `pomrit --bench`: what every scene costs, headless. For each scene, the time and heap allocations of
// its first (cold) load, then the CPU time of its frames over a minute of play at its busiest, a second
// at a time, printed as the median second and the busiest. A stage's minute is its own script solving
// it (Options::scriptsDir), played again until the minute is full.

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
