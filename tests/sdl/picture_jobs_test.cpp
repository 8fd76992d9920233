// The workers that make pictures ahead: a picture the drawing thread needs before any worker began it is
// made there and then (not waited for behind the others), and one given up before it began is never
// made (the player turned to another scene).

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

#include "platform/sdl/picture_jobs.h"

namespace sdlfront {
namespace {

TEST(PictureJobs, AJobNoWorkerBeganIsMadeByItsTakerOrNeverWhenGivenUp) {
  struct Case {
    const char* what;
    bool take;
  };
  for (const Case& c : {Case{"taken", true}, Case{"given up", false}}) {
    PictureJobs jobs;
    // Every worker is kept busy until the gate opens, and more jobs wait behind them.
    std::promise<void> gate;
    const std::shared_future<void> open = gate.get_future().share();
    std::vector<PictureJobs::Ticket<int>> busy;
    for (int i = 0; i < 8; ++i) {
      busy.push_back(jobs.Add<int>([open] {
        open.wait();
        return 0;
      }));
    }
    std::atomic<int> made{0};
    PictureJobs::Ticket<int> ticket = jobs.Add<int>([&made] {
      ++made;
      return 42;
    });
    if (c.take) {
      bool here = false;
      EXPECT_EQ(ticket.Take(&here), 42) << c.what;
      EXPECT_TRUE(here) << c.what;
    } else {
      ticket = PictureJobs::Ticket<int>();
    }
    gate.set_value();
    jobs.Finish();
    EXPECT_EQ(made.load(), c.take ? 1 : 0) << c.what;
    for (PictureJobs::Ticket<int>& b : busy) EXPECT_EQ(b.Take(), 0);
  }
}

}  // namespace
}  // namespace sdlfront
