// Two tabs over one storage: whatever order their writes come in, a cleared stage never goes back, and
// a choice of the settings panel follows the later change.
#include "engine/store/settings_merge.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MergeSettings, ProgressOnlyGrowsAndChoicesFollowTheLaterChange) {
  const std::vector<std::string> growing = {"CLEAR", "ASOBIKATA", "PENGUIN"};
  struct Case {
    const char* what;
    SettingsValues older, newer, merged;
  };
  const Case cases[] = {
      {"a stale tab's language change keeps the other's clear",
       {{"CLEAR", 3}, {"ASOBIKATA", 1}}, {{"LANGUAGE", 1}}, {{"CLEAR", 3}, {"ASOBIKATA", 1}, {"LANGUAGE", 1}}},
      {"the larger clear wins from either side", {{"CLEAR", 5}}, {{"CLEAR", 2}}, {{"CLEAR", 5}}},
      {"and from the newer side too", {{"CLEAR", 2}}, {{"CLEAR", 5}}, {{"CLEAR", 5}}},
      {"a choice follows the newer side, down as well as up", {{"VOLUME_SE", 8}, {"LANGUAGE", 2}},
       {{"VOLUME_SE", 3}, {"LANGUAGE", 1}}, {{"VOLUME_SE", 3}, {"LANGUAGE", 1}}},
      {"a count that starts over follows the newer side", {{"INTER", 4}}, {{"INTER", 0}}, {{"INTER", 0}}},
      {"nothing stored yet", {}, {{"CLEAR", 1}}, {{"CLEAR", 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MergeSettings(c.older, c.newer, growing), c.merged) << c.what;
  }
}

}  // namespace
}  // namespace engine
