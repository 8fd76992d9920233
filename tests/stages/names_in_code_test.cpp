// Every name the C++ writes for the content to hold exists there: the objects it finds by name, the
// scenes it changes to, the text keys it shows, the sound keys it plays, the values it compares a
// content field with, and the tags of the drop rules and pick-up reactions. A typo in any of them
// fails nowhere else: the lookup finds nothing and the game quietly does nothing.
//
// The names are read from the sources themselves (every file under src/ but the engine, which knows
// no content), so a stage added or changed is checked without touching this test.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/drop_rules.h"
#include "core/game_manager.h"
#include "core/register_core_components.h"
#include "engine/component_registry.h"
#include "stages/register_stage_components.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the content holds, read from its files as they stand.
struct Content {
  std::set<std::string> names;  // of objects and templates, in scenes and prefabs
  std::set<std::string> tags;
  std::set<std::string> scenes;
  std::vector<std::set<std::string>> textKeys;               // one set per language
  std::map<std::string, std::set<std::string>> fieldValues;  // field -> the strings given to it

  void Walk(const nlohmann::json& node) {
    if (node.is_array()) {
      for (const auto& item : node) Walk(item);
      return;
    }
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it->is_string()) {
        const std::string text = it->get<std::string>();
        if (it.key() == "name") names.insert(text);
        if (it.key() == "tag") tags.insert(text);
        fieldValues[it.key()].insert(text);
      }
      Walk(*it);
    }
  }

  static Content Load(const fs::path& dir) {
    Content content;
    for (const char* folder : {"scenes", "prefabs"}) {
      for (const auto& entry : fs::directory_iterator(dir / folder)) {
        if (entry.path().extension() != ".json") continue;
        if (std::string(folder) == "scenes") content.scenes.insert(entry.path().stem().string());
        const nlohmann::json scene = nlohmann::json::parse(Read(entry.path()));
        content.Walk(scene);
      }
    }
    for (const auto& entry : fs::directory_iterator(dir / "text")) {
      std::set<std::string> keys;
      const nlohmann::json words = nlohmann::json::parse(Read(entry.path()));
      for (auto it = words.begin(); it != words.end(); ++it) keys.insert(it.key());
      content.textKeys.push_back(keys);
    }
    return content;
  }
};

// One source file, its comment lines left out (they show calls as examples).
struct Source {
  std::string file;
  std::string text;
};

std::vector<Source> GameSources() {
  std::vector<Source> sources;
  const fs::path root = POMRIT_SOURCE_DIR;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    if (fs::relative(entry.path(), root).begin()->string() == "engine") continue;
    std::istringstream lines(Read(entry.path()));
    std::string code;
    for (std::string line; std::getline(lines, line);) {
      const auto first = line.find_first_not_of(" \t");
      const bool comment = first != std::string::npos && line.compare(first, 2, "//") == 0;
      code += (comment ? std::string() : line) + "\n";  // kept as an empty line: the numbers stay right
    }
    sources.push_back({fs::relative(entry.path(), root).string(), code});
  }
  return sources;
}

// A name as the C++ wrote it, with where.
struct Written {
  std::string name;
  std::string where;
  std::string context;  // for a compared value: the field it is compared with
};

// Every string literal inside group `args` of each match of `call`, with group `context` (if any)
// beside it; an argument that is a constant (kName) stands for the string it is defined with anywhere
// in the sources.
std::vector<Written> Find(const std::vector<Source>& sources, const std::string& call, int args,
                          int context) {
  std::map<std::string, std::string> constants;
  const std::regex constant(R"(\b(k\w+)\s*=\s*"([^"]*)\")");
  for (const Source& s : sources) {
    for (std::sregex_iterator m(s.text.begin(), s.text.end(), constant), end; m != end; ++m)
      constants[(*m)[1]] = (*m)[2];
  }
  const std::regex pattern(call);
  const std::regex literal(R"xx("([^"\\]*)")xx");
  const std::regex name(R"(^\s*(k\w+)\s*$)");
  std::vector<Written> found;
  for (const Source& s : sources) {
    for (std::sregex_iterator m(s.text.begin(), s.text.end(), pattern), end; m != end; ++m) {
      const std::string text = (*m)[args];
      const auto line = 1 + std::count(s.text.begin(), s.text.begin() + m->position(), '\n');
      const std::string where = s.file + ":" + std::to_string(line);
      const std::string beside = context > 0 ? std::string((*m)[context]) : "";
      std::smatch k;
      if (std::regex_match(text, k, name) && constants.count(k[1])) {
        found.push_back({constants[k[1]], where, beside});
        continue;
      }
      for (std::sregex_iterator l(text.begin(), text.end(), literal), lend; l != lend; ++l)
        found.push_back({(*l)[1], where, beside});
    }
  }
  return found;
}

// The layers that hold the game's components, whose fields the content sets.
bool IsGameLayer(const std::string& file) {
  const std::string layer = fs::path(file).begin()->string();
  return layer == "core" || layer == "stages" || layer == "frontend" || layer == "ads";
}

// Read once for both tests.
const Content& TheContent() {
  static const Content content = Content::Load(POMRIT_CONTENT_DIR);
  return content;
}
const std::vector<Source>& Sources() {
  static const std::vector<Source> sources = GameSources();
  return sources;
}

TEST(NamesInCode, EveryNameTheSourcesWriteExistsInTheContent) {
  const Content& c = TheContent();
  const auto inEveryLanguage = [&](const Written& w) {
    for (const auto& keys : c.textKeys)
      if (!keys.count(w.name)) return false;
    return !c.textKeys.empty();
  };
  struct Kind {
    const char* what;
    std::string call;
    int args;     // the group that holds the name (literals or a constant)
    int context;  // the group that says what it names, or 0
    std::function<bool(const Written&)> exists;
    bool gameLayersOnly = false;  // only where the game's own components live
  };
  const std::vector<Kind> kinds = {
      {"object found by name", R"(\bFind\(([^()]*)\))", 1, 0,
       [&](const Written& w) { return c.names.count(w.name) > 0; }},
      {"scene changed to", R"(\b(?:ChangeScene|LoadScene)\(((?:[^;]|\n)*?)\);)", 1, 0,
       [&](const Written& w) { return c.scenes.count(w.name) > 0; }},
      {"text key", R"(\bWords\(([^()]*)\))", 1, 0, inEveryLanguage},
      // Sounds are not here: C++ names them by Sfx, which the compiler checks against the key table.
      {"pick-up reaction's item tag", R"(\bRegisterPickUpReaction\((?:\w+,\s*)?("[^"]*"))", 1, 0,
       [&](const Written& w) { return c.tags.count(w.name) > 0; }},
      // A value compared with a field the content sets must be one the content gives it somewhere; a
      // field that only the code sets (stage sixteen's knob) is not the content's to hold.
      {"value compared with a content field", R"(\b(\w+)\s*[!=]=\s*("[^"]*"))", 2, 1,
       [&](const Written& w) {
         const auto field = c.fieldValues.find(w.context);
         return field == c.fieldValues.end() || field->second.count(w.name) > 0;
       },
       true},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    std::vector<Source> searched;
    for (const Source& s : Sources())
      if (!kind.gameLayersOnly || IsGameLayer(s.file)) searched.push_back(s);
    const std::vector<Written> written = Find(searched, kind.call, kind.args, kind.context);
    // Each kind is written somewhere: one that matches nothing means the code now writes its names
    // another way, and this table must learn it.
    EXPECT_FALSE(written.empty()) << "no " << kind.what << " found in the sources";
    for (const Written& w : written) {
      EXPECT_TRUE(kind.exists(w)) << kind.what << " '" << w.name << "'"
                                  << (w.context.empty() ? "" : " (" + w.context + ")") << " at src/"
                                  << w.where << " is in no content file";
    }
  }
}

// Every target tag is in the content; every action can be reached, by a row whose item is in the
// content (a digit rule has a row for every digit, whichever cards the stage lays out).
TEST(NamesInCode, EveryDropRulesTagsExistInTheContent) {
  std::map<std::string, bool> reachable;
  engine::ComponentRegistry registry;
  pomrit::RegisterCoreComponents(registry);
  pomrit::RegisterStageComponents(registry);
  for (const pomrit::DropRule& rule : pomrit::DropRules(registry)) {
    EXPECT_TRUE(TheContent().tags.count(rule.target))
        << "target tag " << rule.target << " (" << rule.action << ")";
    reachable[rule.action] = reachable[rule.action] || TheContent().tags.count(rule.item) > 0;
  }
  for (const auto& [action, items] : reachable)
    EXPECT_TRUE(items) << "no item of " << action << " is in the content";
}

}  // namespace
