// The language the game starts in when the player never chose one: the system's first preferred
// locale, Japanese only when that is Japanese.
#include "platform/sdl/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace sdlfront {
namespace {

TEST(SystemLanguage, JapaneseOnlyWhenTheFirstPreferenceIsJapanese) {
  // On the desktop SDL puts LANG first and LANGUAGE's choices after it.
  struct Case {
    const char* lang;
    const char* language;  // later choices; empty: none
    const char* want;
  };
  const Case cases[] = {
      {"ja_JP.UTF-8", "", "ja"},    {"en_GB.UTF-8", "", "en"},  {"fr_FR.UTF-8", "", "en"},
      {"C", "", "en"},
      // Two preferences: only the first counts.
      {"en_GB.UTF-8", "ja", "en"},  {"ja_JP.UTF-8", "en", "ja"}, {"fr_FR.UTF-8", "ja:en", "en"},
  };
  for (const char* name : {"LC_ALL", "LC_MESSAGES"}) unsetenv(name);
  for (const Case& c : cases) {
    setenv("LANG", c.lang, 1);
    if (*c.language) {
      setenv("LANGUAGE", c.language, 1);
    } else {
      unsetenv("LANGUAGE");
    }
    EXPECT_EQ(SystemLanguage(), c.want) << c.lang << " then " << c.language;
  }
  unsetenv("LANG");
  unsetenv("LANGUAGE");
}

}  // namespace
}  // namespace sdlfront
