#pragma once
// Runs a parsed script against a running game and writes the transcript.
//
// Exit status: 0 when the script ran to its end ("end" line), 1 when an expectation or an `until`
// failed ("fail" line), 2 for a script error (message "line N: ..." on the error stream). Whatever a
// command does, failures stop at the command boundary: the game itself is never left half-driven.

#include <ostream>

#include "app/ad_port.h"
#include "app/game_port.h"
#include "app/script.h"
#include "app/transcript.h"

namespace app {

constexpr int kExitOk = 0;
constexpr int kExitExpectFailed = 1;
constexpr int kExitScriptError = 2;

// Connects the game's trace to the transcript; call before the game boots so its first scene shows.
TraceSink TranscriptSink(Transcript& transcript, const GamePort& game);

class Driver {
 public:
  Driver(GamePort& game, AdPort& ads, Transcript& transcript, std::ostream& errors)
      : game_(game), ads_(ads), transcript_(transcript), errors_(errors) {}

  int Run(const Script& script);

 private:
  enum class Outcome { Next, Failed, Error };

  Outcome Execute(const Command& c);
  Outcome ScriptError(const Command& c, const std::string& message);
  Outcome Expectation(bool ok, const Command& c, const std::string& found);

  void Frames(long long n);
  long long FramesFor(double seconds) const;
  bool Centre(const Selector& sel, Vec3& centre, std::string& error);
  Outcome Until(const Command& c);
  Outcome Drag(const Command& c);
  Outcome Print(const Command& c);
  Outcome ExpectActive(const Command& c);
  Outcome ExpectText(const Command& c);

  GamePort& game_;
  AdPort& ads_;
  Transcript& transcript_;
  std::ostream& errors_;
  // Events from the start of the previous command on count for `until`, so that "tap X" followed
  // by "until sound ..." sees the sound that the tap caused.
  std::size_t previousCommandStart_ = 0;
};

std::string StateLine(const std::string& selectorText, const ObjectState& state);

}  // namespace app
