/*
 * Turns script text into a list of commands, or stops at the first bad line with its number and a
 * message. ParseScript cuts the text into lines, Tokenize splits a line into words, and the first
 * word picks a rule from the table in Rules, which checks the remaining words and fills in a
 * Command. The rules and their helpers report trouble by throwing LineError through Fail, and
 * ParseScript turns that into the script's error. Nothing is executed here.
 */
#include "app/script.h"

#include <cstdint>
#include <functional>
#include <map>

#include "app/numbers.h"

namespace app {
namespace {

constexpr double kDefaultUntilSeconds = 30.0;
// Far beyond any script, small enough that seconds × fps stays an exact frame count.
constexpr double kMaxSeconds = 1e6;
constexpr long long kMaxFrames = 1'000'000'000;

using Words = std::vector<std::string>;

// Thrown only inside this file, caught per line, so each rule below reads as a straight line.
struct LineError {
  std::string message;
};

// Being noreturn, it lets OnOff and TrueFalse end without a return value, and lets the helpers use
// a parsed value straight after the check that rejects a missing one.
[[noreturn]] void Fail(std::string message) {
  throw LineError{std::move(message)};
}

void Arity(const Words& w, std::size_t min, std::size_t max, std::string_view usage) {
  // The command word itself is not counted: "press SEL 2" has three words and n is 2. The list
  // must not be empty, or the unsigned subtraction would wrap; ParseScript skips blank lines
  // before any rule runs.
  const std::size_t n = w.size() - 1;
  if (n < min || n > max) Fail("usage: " + std::string(usage));
}

double Seconds(const std::string& token, std::string_view what) {
  const auto value = ParseNumber(token);
  if (!value || *value < 0 || *value > kMaxSeconds) {
    Fail("bad number for " + std::string(what) + ": '" + token + "'");
  }
  return *value;
}

double Coordinate(const std::string& token) {
  const auto value = ParseNumber(token);
  if (!value) Fail("bad coordinate: '" + token + "'");
  return *value;
}

int Integer(const std::string& token, std::string_view what) {
  const auto value = ParseInt(token);
  // The range is checked while the value is still a long long, so 2147483648 is reported as bad
  // instead of being changed by the cast to int.
  if (!value || *value < INT32_MIN || *value > INT32_MAX) {
    Fail("bad integer for " + std::string(what) + ": '" + token + "'");
  }
  return static_cast<int>(*value);
}

bool OnOff(const std::string& token) {
  if (token == "on") return true;
  if (token == "off") return false;
  Fail("expected on or off, found '" + token + "'");
}

bool TrueFalse(const std::string& token) {
  if (token == "true") return true;
  if (token == "false") return false;
  Fail("expected true or false, found '" + token + "'");
}

Selector Sel(const std::string& token) {
  // ParseSelector returns its error as text; throwing it here lets a bad selector end the line
  // like any other mistake.
  auto parsed = ParseSelector(token);
  if (!parsed.selector) Fail(parsed.error);
  return std::move(*parsed.selector);
}

void TypeOperation(const std::string& token, Command& c) {
  if (!SplitTypeMember(token, c.type, c.operation)) Fail("expected Type.Operation, found '" + token + "'");
}

bool LooksLikeTypeOperation(const std::string& token) {
  // The parts go into throwaway strings, so merely testing a word leaves the command untouched.
  std::string type, member;
  return SplitTypeMember(token, type, member);
}

void ParseCall(const Words& w, Command& c) {
  Arity(w, 1, 3, "call [SEL] Type.Operation [ARG]");
  if (w.size() == 2) {
    TypeOperation(w[1], c);
  } else if (w.size() == 3 && LooksLikeTypeOperation(w[1])) {
    // With two words after "call", the form is ambiguous: "Type.Operation ARG" or "SEL
    // Type.Operation". The first word decides, so a selector that itself splits as Type.Operation
    // is taken for the operation and the second word becomes its argument. The full form with
    // three words after "call" avoids this, as there the selector always comes first.
    TypeOperation(w[1], c);
    c.arg = w[2];
  } else {
    c.target = Sel(w[1]);
    TypeOperation(w[2], c);
    if (w.size() == 4) c.arg = w[3];
  }
}

void ParseAd(const Words& w, Command& c) {
  if (w.size() < 2) Fail("usage: ad fill on|off, ad reward, ad close");
  if (w[1] == "fill") {
    // The subcommand counts as a word here, so "ad fill on" has two arguments, not one.
    Arity(w, 2, 2, "ad fill on|off");
    c.verb = Verb::AdFill;
    c.flag = OnOff(w[2]);
  } else if (w[1] == "reward" || w[1] == "close") {
    Arity(w, 1, 1, "ad reward | ad close");
    c.verb = w[1] == "reward" ? Verb::AdReward : Verb::AdClose;
  } else {
    Fail("unknown ad command '" + w[1] + "' (fill, reward, close)");
  }
}

void ParseExpect(const Words& w, Command& c) {
  if (w.size() < 2) Fail("usage: expect scene|active|pref|log|text ...");
  // This word sets both the verb and the number of arguments, and it counts as one of them:
  // "expect pref KEY 3" has three.
  const std::string& what = w[1];
  if (what == "scene") {
    Arity(w, 2, 2, "expect scene NAME");
    c.verb = Verb::ExpectScene;
    c.text = w[2];
  } else if (what == "active") {
    Arity(w, 3, 3, "expect active SEL true|false");
    c.verb = Verb::ExpectActive;
    c.target = Sel(w[2]);
    c.flag = TrueFalse(w[3]);
  } else if (what == "pref") {
    Arity(w, 3, 3, "expect pref KEY VALUE");
    c.verb = Verb::ExpectPref;
    c.text = w[2];
    c.value = Integer(w[3], "the value");
  } else if (what == "log") {
    Arity(w, 2, 2, "expect log TEXT");
    c.verb = Verb::ExpectLog;
    c.text = w[2];
  } else if (what == "text") {
    Arity(w, 3, 3, "expect text SEL WORDS");
    c.verb = Verb::ExpectText;
    c.target = Sel(w[2]);
    c.text = w[3];
  } else {
    Fail("unknown expectation '" + what + "' (scene, active, pref, log, text)");
  }
}

void ParsePointer(Verb verb, const Words& w, Command& c) {
  // The usage text is built from the typed word, so down, move and up share this rule and still
  // name themselves in the message.
  Arity(w, 2, 2, w[0] + " X Y");
  c.verb = verb;
  c.x = Coordinate(w[1]);
  c.y = Coordinate(w[2]);
}

using Rule = std::function<void(const Words&, Command&)>;

const std::map<std::string, Rule, std::less<>>& Rules() {
  // Built on the first call and kept for the rest of the run. The key is the command as typed, so
  // a new command needs an entry here, and its rule must set the verb itself.
  static const std::map<std::string, Rule, std::less<>> rules = {
      {"wait",
       [](const Words& w, Command& c) {
         Arity(w, 1, 1, "wait S");
         c.verb = Verb::Wait;
         c.seconds = Seconds(w[1], "seconds");
       }},
      {"frames",
       [](const Words& w, Command& c) {
         Arity(w, 1, 1, "frames N");
         c.verb = Verb::Frames;
         const auto n = ParseInt(w[1]);
         // The limit of a thousand million is checked on the parsed value; zero frames is allowed.
         if (!n || *n < 0 || *n > kMaxFrames) Fail("bad number of frames: '" + w[1] + "'");
         c.count = *n;
       }},
      {"until",
       [](const Words& w, Command& c) {
         Arity(w, 1, 2, "until PATTERN [S]");
         c.verb = Verb::Until;
         c.text = w[1];
         // An empty word can only come from a quoted "" in the script; Tokenize never makes one
         // out of blanks.
         if (c.text.empty()) Fail("until needs a non-empty pattern");
         c.seconds = w.size() == 3 ? Seconds(w[2], "seconds") : kDefaultUntilSeconds;
       }},
      {"goto",
       [](const Words& w, Command& c) {
         Arity(w, 1, 1, "goto SCENE");
         c.verb = Verb::Goto;
         c.text = w[1];
       }},
      {"tap",
       [](const Words& w, Command& c) {
         Arity(w, 1, 1, "tap SEL");
         c.verb = Verb::Tap;
         c.target = Sel(w[1]);
       }},
      {"press",
       [](const Words& w, Command& c) {
         Arity(w, 2, 2, "press SEL S");
         c.verb = Verb::Press;
         c.target = Sel(w[1]);
         c.seconds = Seconds(w[2], "seconds");
       }},
      {"drag",
       [](const Words& w, Command& c) {
         Arity(w, 2, 2, "drag SEL1 SEL2");
         c.verb = Verb::Drag;
         c.target = Sel(w[1]);
         c.to = Sel(w[2]);
       }},
      {"down", [](const Words& w, Command& c) { ParsePointer(Verb::Down, w, c); }},
      {"move", [](const Words& w, Command& c) { ParsePointer(Verb::Move, w, c); }},
      {"up", [](const Words& w, Command& c) { ParsePointer(Verb::Up, w, c); }},
      {"back",
       [](const Words& w, Command& c) {
         Arity(w, 0, 0, "back");
         c.verb = Verb::Back;
       }},
      {"call",
       [](const Words& w, Command& c) {
         c.verb = Verb::Call;
         ParseCall(w, c);
       }},
      {"set-pref",
       [](const Words& w, Command& c) {
         Arity(w, 2, 2, "set-pref KEY VALUE");
         c.verb = Verb::SetPref;
         c.text = w[1];
         c.value = Integer(w[2], "the value");
       }},
      {"net",
       [](const Words& w, Command& c) {
         Arity(w, 1, 1, "net on|off");
         c.verb = Verb::Net;
         c.flag = OnOff(w[1]);
       }},
      {"ad", ParseAd},
      {"print",
       [](const Words& w, Command& c) {
         Arity(w, 1, 1, "print SEL");
         c.verb = Verb::Print;
         c.target = Sel(w[1]);
       }},
      {"expect", ParseExpect},
      {"screenshot",
       [](const Words& w, Command& c) {
         Arity(w, 1, 1, "screenshot FILE.png");
         c.verb = Verb::Screenshot;
         c.text = w[1];
       }},
  };
  return rules;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::optional<std::vector<std::string>> Tokenize(std::string_view line, std::string& error) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Reached after skipping blanks, so trailing blanks add no word and a blank line gives an
    // empty list, which is not an error.
    if (i == line.size()) return words;
    std::string word;
    // A quote is special only at the start of a word; in ab"c it is an ordinary character.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char ch = line[i++];
        if (ch == '"') {
          closed = true;
          break;
        }
        if (ch == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else {
          word += ch;
        }
      }
      if (!closed) {
        error = "unterminated double quote";
        return std::nullopt;
      }
      // Text straight after the closing quote, as in "a"b, is refused rather than silently joined
      // or split into two words.
      if (i < line.size() && !IsBlank(line[i])) {
        error = "a closing double quote must end its word";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && !IsBlank(line[i])) word += line[i++];
    }
    words.push_back(std::move(word));
  }
}

Script ParseScript(std::string_view text) {
  Script script;
  int number = 0;
  std::size_t start = 0;
  // The comparison allows start to equal the size, so text ending in a newline gets one last empty
  // line, which is skipped below. When no newline is left, start is set to size + 1, which ends
  // the loop.
  while (start <= text.size()) {
    const auto newline = text.find('\n', start);
    std::string_view line =
        text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    start = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
    ++number;
    // Scripts with Windows line endings would otherwise carry the carriage return into their last
    // word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    // A # starts a comment only as the first non-blank character; later in a line it belongs to a
    // word. Skipping blank lines here also guarantees that the word list below has a first
    // element.
    if (first == line.size() || line[first] == '#') continue;

    std::string error;
    const auto words = Tokenize(line, error);
    if (!words) {
      // Commands parsed before the bad line stay in the script, so a caller has to look at the
      // error before using them.
      script.error = ScriptError{number, error};
      return script;
    }
    const auto rule = Rules().find((*words)[0]);
    if (rule == Rules().end()) {
      script.error = ScriptError{number, "unknown command '" + (*words)[0] + "'"};
      return script;
    }
    Command command;
    // Blank and comment lines are counted too, so this is the line's position in the text,
    // starting from 1.
    command.line = number;
    command.source = std::string(line.substr(first));
    try {
      rule->second(*words, command);
    } catch (const LineError& e) {
      script.error = ScriptError{number, e.message};
      return script;
    }
    script.commands.push_back(std::move(command));
  }
  return script;
}

}  // namespace app
