// Every text key of every language fits where the game shows it: laid out with the real fonts at its
// element's size and width, as the painter draws it, wrapped and if need be drawn smaller, never
// spilling over. Also the one place that sees every shown text, so a key no element shows, and
// Japanese words written into a scene instead of the tables, are reported.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/game_sounds.h"
#include "app/register_components.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/text/text_tables.h"
#include "engine/ui/text.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/text_layout.h"
#include "stages/speech_bubble.h"
#include "platform/posix/posix_storage.h"

namespace sdlfront {
namespace {

struct Shown {
  std::string where;  // scene and object path
  std::string key;
  float size = 0, width = 0, height = 0;
  bool bold = false;
};

std::string PathOf(const engine::GameObject& o) {
  return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

void Note(std::vector<Shown>& out, const std::string& scene, const engine::GameObject& o, const engine::Text& t,
          const std::string& key) {
  out.push_back({scene + ": " + PathOf(o), key, t.size, o.rectSize().x, o.rectSize().y, t.bold});
}

// Every key each scene shows, with the box it is shown in: texts that name one, and the lines a
// speech bubble puts in its label.
// Kana in a text that names no key: Japanese words an English player would meet untranslated.
// (Kanji alone may stand: a kanji that is itself the puzzle reads the same in every language.)
bool HasKana(const std::string& text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = DecodeUtf8(text, pos);
    if (c >= 0x3041 && c <= 0x30FF && c != 0x30FB) return true;
  }
  return false;
}

std::vector<Shown> EveryShownKey(const std::filesystem::path& data) {
  engine::EngineConfig config;
  config.contentDir = POMRIT_CONTENT_DIR;
  app::AddGameSounds(config);
  config.dataDir = data;
  config.storage = std::make_shared<posix::PosixStorage>();
  config.readScenesAhead = false;
  engine::Engine engine(config);
  app::RegisterAllComponents(engine.registry());
  std::string error;
  EXPECT_TRUE(engine.Boot(&error)) << error;
  std::vector<std::string> scenes;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(POMRIT_CONTENT_DIR) / "scenes"))
    scenes.push_back(entry.path().stem().string());
  std::sort(scenes.begin(), scenes.end());
  std::vector<Shown> out;
  for (const std::string& scene : scenes) {
    engine.LoadScene(scene);
    engine.RunFrame();
    EXPECT_EQ(engine.activeSceneName(), scene) << engine.lastLoadError();
    engine.ForEachObject([&](engine::GameObject& o) {
      for (const engine::Text* t : o.GetComponents<engine::Text>()) {
        if (!t->key.empty()) Note(out, scene, o, *t, t->key.key);
        EXPECT_FALSE(t->key.empty() && HasKana(t->text))
            << scene << ": " << PathOf(o) << ": \"" << t->text << "\" is not in the text tables";
      }
      for (const pomrit::SpeechBubble* bubble : o.GetComponents<pomrit::SpeechBubble>()) {
        const engine::GameObject* label = bubble->Label.get();
        const engine::Text* t = label ? label->GetComponent<engine::Text>() : nullptr;
        EXPECT_NE(t, nullptr) << scene << ": " << PathOf(o) << ": a speech bubble without a label";
        if (!t) continue;
        for (const engine::TextKey& line : bubble->lines) Note(out, scene, *label, *t, line.key);
      }
    });
  }
  return out;
}

bool IsKana(char32_t c) {
  return c >= 0x3041 && c <= 0x30FF && c != 0x30FB;  // hiragana, katakana and ー, not the ・ between words
}
bool IsLatinWordPart(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\'' || c == 0x2019 ||
         (c >= 0xC0 && c < 0x2000);
}
bool EndsJapanesePhrase(char32_t c) {
  return c == 0x3001 || c == 0x3002 || c == 0xFF01 || c == 0xFF1F || c == 0x2026;  // 、。！？…
}
char32_t LastOf(const std::string& text, std::size_t end) {
  std::size_t begin = end;
  while (begin > 0 && (static_cast<unsigned char>(text[begin - 1]) & 0xC0) == 0x80) --begin;
  if (begin > 0) --begin;
  return DecodeUtf8(text, begin);
}

// Where the wrapped lines were broken without a space or a newline, a reader must not find half a
// word: in spaced text (English, and Japanese written with spaces between its phrases) only after a
// phrase's punctuation, in Japanese without spaces never inside a run of kana. Returns the bad break,
// or "" when there is none.
std::string BadBreak(const std::string& words, const std::vector<std::string>& lines) {
  const bool spaced = words.find(' ') != std::string::npos || words.find("\u3000") != std::string::npos;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    while (pos < words.size() && (words[pos] == ' ' || words[pos] == '\n')) ++pos;
    if (words.compare(pos, lines[i].size(), lines[i]) != 0) return "the lines are not the words: " + lines[i];
    pos += lines[i].size();
    if (i + 1 == lines.size() || pos >= words.size() || words[pos] == ' ' || words[pos] == '\n') continue;
    const char32_t before = LastOf(words, pos);
    std::size_t next = pos;
    const char32_t after = DecodeUtf8(words, next);
    const bool bad = spaced ? !EndsJapanesePhrase(before) && (before >= 0x2E80 || IsLatinWordPart(before)) &&
                                  (after >= 0x2E80 || IsLatinWordPart(after))
                            : (IsKana(before) && IsKana(after)) || (IsLatinWordPart(before) && IsLatinWordPart(after));
    if (bad) return lines[i] + " / " + lines[i + 1];
  }
  return "";
}

// Japanese ends its questions and exclamations with the full-width marks; a half-width one after
// Japanese looks cramped and too small.
std::string HalfWidthMarkAfterJapanese(const std::string& words) {
  char32_t before = 0;
  for (std::size_t pos = 0; pos < words.size();) {
    const char32_t c = DecodeUtf8(words, pos);
    if ((c == '?' || c == '!') && before >= 0x2E80) return std::string(1, static_cast<char>(c));
    before = c;
  }
  return "";
}

TEST(TextFit, EveryKeyOfEveryLanguageFitsWhereItIsShown) {
  SdlSession session(SDL_INIT_VIDEO, "offscreen");
  ASSERT_TRUE(session.ok()) << session.error();
  Fonts fonts(FindFonts(), [](const std::string& m) { ADD_FAILURE() << m; });
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("pomrit-fit-" + std::to_string(::getpid()));
  const std::vector<Shown> shown = EveryShownKey(data);
  std::filesystem::remove_all(data);
  const engine::TextTables tables = engine::TextTables::Load(POMRIT_CONTENT_DIR);
  ASSERT_TRUE(tables.errors().empty()) << tables.errors().front();
  ASSERT_EQ(tables.languages(), (std::vector<std::string>{"en", "ja"}));

  // The advert's own overlay, the window's notices and the wait for content still on its way are made
  // by code, and show their words only now and then: their boxes, as the code makes them.
  std::vector<Shown> all = shown;
  for (const Shown& advert : {Shown{"advert banner", "Ads.Banner", 24, 680, 90}, Shown{"advert", "Ads.Test", 32, 680, 80},
                              Shown{"advert title", "Ads.Video", 48, 680, 200}, Shown{"advert", "Ads.Countdown", 32, 680, 80},
                              Shown{"advert", "Ads.Rewarded", 32, 680, 80},
                              Shown{"advert close", "Ads.Close", 32, 260, 80}, Shown{"notice", "Notice.ShareCopied", 28, 520, 88},
                              Shown{"notice", "Notice.ShareFailed", 28, 520, 88},
                              Shown{"notice", "Notice.SettingsNotRead", 28, 520, 88},
                              Shown{"notice", "Notice.SettingsNotSaved", 28, 520, 88},
                              Shown{"content wait", "Loading.Wait", 40, 600, 240},
                              Shown{"content wait", "Loading.Failed", 40, 600, 240}})
    all.push_back(advert);
  std::set<std::string> seen;
  for (const Shown& s : all) {
    seen.insert(s.key);
    for (const std::string& language : tables.languages()) {
      const std::string* words = tables.Find(language, s.key);
      ASSERT_NE(words, nullptr) << s.key;
      const int size = static_cast<int>(std::lround(s.size));
      const FittedText fitted = FitText(*words, size, s.width, s.height,
                                        [&](int px) { return TextMetrics(fonts, px, s.bold); });
      if (getenv("POMRIT_FIT_REPORT") && (fitted.pixelSize != size || fitted.lines.size() > 1))
        std::printf("%s [%s] %s: %d of %d, %zu lines in %gx%g\n", s.where.c_str(), s.key.c_str(), language.c_str(),
                    fitted.pixelSize, size, fitted.lines.size(), s.width, s.height);
      if (language == "ja") {
        EXPECT_EQ(HalfWidthMarkAfterJapanese(*words), "") << s.key << ": \"" << *words << "\"";
      }
      const std::string bad = BadBreak(*words, fitted.lines);
      EXPECT_EQ(bad, "") << s.where << " [" << s.key << "] " << language << ": \"" << *words
                         << "\" breaks inside a word at " << fitted.pixelSize << " of " << size;
      EXPECT_TRUE(fitted.fits) << s.where << " [" << s.key << "] " << language << ": \"" << *words
                               << "\" spills out of its " << s.width << " x " << s.height << " box even at "
                               << fitted.pixelSize << " of " << size << " (" << fitted.lines.size() << " lines)";
    }
  }
  for (const std::string& key : tables.keys()) EXPECT_TRUE(seen.count(key)) << "no scene shows the key " << key;
}

}  // namespace
}  // namespace sdlfront
