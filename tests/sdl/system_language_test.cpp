// The language the game starts in when the player never chose one: the system's first preferred
// locale, Japanese only when that is Japanese.
#include "platform/sdl/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace sdlfront {
namespace {

TEST(SystemLanguage, JapaneseOnlyWhenTheFirstPreferenceIsJapanese) {
  // On the desktop SDL puts LANG first (LANGUAGE only adds later choices).
  struct Case {
    const char* lang;
    const char* want;
  };
  const Case cases[] = {{"ja_JP.UTF-8", "ja"}, {"en_GB.UTF-8", "en"}, {"fr_FR.UTF-8", "en"}, {"C", "en"}};
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) unsetenv(name);
  for (const Case& c : cases) {
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(SystemLanguage(), c.want) << c.lang;
  }
  unsetenv("LANG");
}

}  // namespace
}  // namespace sdlfront
