#pragma once
// Driver scripts: one command a line, '#' comment lines, blank lines ignored, arguments with spaces
// in double quotes. The whole script is checked before the game advances, so a typo on the last
// line fails at once, with its line number, instead of after a minute of play.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/selector.h"

namespace app {

enum class Verb {
  Wait,          // wait S
  Frames,        // frames N
  Until,         // until PATTERN [S]
  Goto,          // goto SCENE
  Tap,           // tap SEL
  Press,         // press SEL S
  Drag,          // drag SEL1 SEL2
  Down,          // down X Y
  Move,          // move X Y
  Up,            // up X Y
  Back,          // back
  Call,          // call [SEL] Type.Operation [ARG]
  SetPref,       // set-pref KEY VALUE
  Net,           // net on|off
  AdFill,        // ad fill on|off
  AdReward,      // ad reward
  AdClose,       // ad close
  Print,         // print SEL
  ExpectScene,   // expect scene NAME
  ExpectActive,  // expect active SEL true|false
  ExpectPref,    // expect pref KEY VALUE
  ExpectLog,     // expect log TEXT
  ExpectText,    // expect text SEL WORDS
  Screenshot,    // screenshot FILE.png
};

struct Command {
  int line = 0;
  Verb verb = Verb::Wait;
  std::string source;              // the line as written, for messages
  std::optional<Selector> target;  // tap, press, drag (from), print, expect active, call with SEL
  std::optional<Selector> to;      // drag (to)
  double seconds = 0;              // wait, press, until (timeout)
  long long count = 0;             // frames
  double x = 0, y = 0;             // down, move, up
  bool flag = false;               // net, ad fill, expect active
  int value = 0;                   // set-pref, expect pref
  std::string text;                // until pattern, goto/expect scene, log text, pref key, screenshot file
  std::string type, operation;     // call
  std::optional<std::string> arg;  // call
};

struct ScriptError {
  int line = 0;
  std::string message;
  std::string ToString() const { return "line " + std::to_string(line) + ": " + message; }
};

struct Script {
  std::vector<Command> commands;
  std::optional<ScriptError> error;
};

// Splits one line into words; a double-quoted word may hold spaces, \" and \\.
// Returns nullopt (and sets error) for an unterminated quote.
std::optional<std::vector<std::string>> Tokenize(std::string_view line, std::string& error);

Script ParseScript(std::string_view text);

}  // namespace app
