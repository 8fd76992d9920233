#pragma once
// The monkey: random play as a small child (or a hostile tester) gives it. Taps, long presses, drags
// between random objects and points and rapid repeats, across whatever scene the game goes to, with
// random scene changes and advert and network events mixed in. Runs on the headless clock, so one seed
// always plays the same game.

#include <cstdint>
#include <ostream>

#include "app/command_line.h"

namespace app {

struct MonkeyReport {
  long long events = 0;
  int scenesVisited = 0;
  int scenesInContent = 0;
  long long failures = 0;  // exceptions out of a frame, scenes that would not load
};

// Boots the game as a player would and plays options.monkeyEvents random events with options.seed (or 1);
// prints one summary line to `out`, each failure to `err`. Exit status 0 without failures, else 1.
int RunMonkey(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
