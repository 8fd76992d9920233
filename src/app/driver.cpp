/*
 * Plays a parsed script one command at a time against the game and ad ports and turns the result
 * into an exit code. Run hands each command to Execute, whose Outcome decides whether the next one
 * starts: a failed expectation leaves a "fail" line in the transcript, while a script error goes
 * to the error stream. Commands aimed at an object get its place from Centre, then send pointer
 * events and run frames so that the game can react. The transcript is shared: the game's trace
 * reaches it through TranscriptSink, and `until` and the log expectation read it back.
 */
#include "app/driver.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/numbers.h"

namespace app {
namespace {

// How long a drag travels; at 60 frames per second this gives 12 moves.
constexpr double kDragSeconds = 0.2;

std::string Triple(const Vec3& v) {
  return Fixed3(v.x) + "," + Fixed3(v.y) + "," + Fixed3(v.z);
}

// For these kinds an empty search is an answer to ExpectActive, not a mistake. A new selector kind
// that skips inactive objects has to be added here too.
bool FindsActiveOnly(const Selector& s) {
  return s.kind == Selector::Kind::Tag || s.kind == Selector::Kind::Item || s.kind == Selector::Kind::Icon ||
         s.kind == Selector::Kind::Button;
}

// Why a selector found no object: the game's own reason when it has one.
std::string NoMatch(const Selector& s, const Resolution& r) {
  return r.error.empty() ? "selector '" + s.text + "' matches nothing" : r.error;
}

}  // namespace

// The sink holds references, so the transcript and the game must both outlive it. The time is read
// as each event arrives, not when the sink is made.
TraceSink TranscriptSink(Transcript& transcript, const GamePort& game) {
  return [&transcript, &game](const std::string& kind, const std::string& text) {
    transcript.Write(game.Time(), kind, text);
  };
}

// The optional parts appear only for objects that have them, so the line of a plain object ends at
// alpha.
std::string StateLine(const std::string& selectorText, const ObjectState& s) {
  std::string line = selectorText + " active=" + (s.active ? "1" : "0") + " pos=" + Triple(s.position) +
                     " scale=" + Triple(s.scale) + " rot=" + Triple(s.rotation) + " alpha=" + Fixed3(s.alpha);
  if (s.interactable) line += std::string(" interactable=") + (*s.interactable ? "1" : "0");
  if (s.shown) line += std::string(" shown=") + (*s.shown ? "1" : "0");
  return line;
}

int Driver::Run(const Script& script) {
  // A script that did not parse is refused before its first command, so the game is not touched.
  if (script.error) {
    errors_ << script.error->ToString() << '\n';
    return kExitScriptError;
  }
  for (const Command& c : script.commands) {
    // Taken before the command runs, so that the range `until` searches later includes what this
    // command itself caused.
    const std::size_t start = transcript_.Size();
    Outcome outcome;
    try {
      // Anything thrown here is reported against the command's script line and ends the run as a
      // script error.
      outcome = Execute(c);
    } catch (const std::exception& e) {
      outcome = ScriptError(c, std::string("the game failed: ") + e.what());
    } catch (...) {
      outcome = ScriptError(c, "the game failed with an unknown error");
    }
    if (outcome == Outcome::Failed) return kExitExpectFailed;
    if (outcome == Outcome::Error) return kExitScriptError;
    // Moved on only once the command is done. If a tap starts at event 40 and adds three, the
    // `until` after it still searches from 40, not from 43.
    previousCommandStart_ = start;
  }
  transcript_.Write(game_.Time(), "end", "");
  return kExitOk;
}

Driver::Outcome Driver::ScriptError(const Command& c, const std::string& message) {
  errors_ << "line " << c.line << ": " << message << "  (" << c.source << ")\n";
  return Outcome::Error;
}

// A passing check writes nothing. A failing one goes to the transcript, not to the error stream,
// with `found` telling what was there instead.
Driver::Outcome Driver::Expectation(bool ok, const Command& c, const std::string& found) {
  if (ok) return Outcome::Next;
  transcript_.Write(game_.Time(), "fail",
                    "line " + std::to_string(c.line) + ": " + c.source + ": found " + found);
  return Outcome::Failed;
}

// Rounds to the nearest frame: 0.25 s at 30 frames per second is 7.5 and gives 8. A very short
// time gives 0, so callers that need a frame set their own minimum.
long long Driver::FramesFor(double seconds) const {
  return std::llround(seconds * game_.Fps());
}

void Driver::Frames(long long n) {
  for (long long i = 0; i < n; ++i) game_.RunFrame();
}

bool Driver::Centre(const Selector& sel, Vec3& centre, std::string& error) {
  const Resolution r = game_.Resolve(sel);
  if (!r.object) {
    error = NoMatch(sel, r);
    return false;
  }
  const auto point = game_.ScreenCentre(*r.object);
  if (!point) {
    error = "selector '" + sel.text + "' has no screen rectangle";
    return false;
  }
  centre = *point;
  return true;
}

// Looks before each frame and once more after the last: 1 s at 60 frames per second means up to 60
// frames and 61 looks. A line that is already there passes without running a frame.
Driver::Outcome Driver::Until(const Command& c) {
  std::size_t from = previousCommandStart_;
  const long long limit = FramesFor(c.seconds);
  for (long long frame = 0;; ++frame) {
    if (transcript_.FindPrefix(c.text, from) < transcript_.Size()) return Outcome::Next;
    if (frame >= limit) break;
    // Everything up to here has been searched, so the next look covers just what the coming frame
    // adds.
    from = transcript_.Size();
    game_.RunFrame();
  }
  return Expectation(false, c, "no such line within " + Fixed3(c.seconds) + " s");
}

Driver::Outcome Driver::Drag(const Command& c) {
  Vec3 a, b;
  std::string error;
  // Both ends are found before the press, so a bad selector leaves the pointer alone. The end
  // point is where the target stood then, even if it moves during the drag.
  if (!Centre(*c.target, a, error)) return ScriptError(c, error);
  if (!Centre(*c.to, b, error)) return ScriptError(c, error);
  game_.PointerDown(a.x, a.y);
  game_.RunFrame();
  const long long steps = std::max(1LL, FramesFor(kDragSeconds));
  // A drag between two close points first swings out past the threshold, or it would be a click.
  Vec3 from = a;
  // The swing below uses up step 1, which keeps the number of moves the same with or without it.
  long long first = 1;
  const double reach = game_.DragThreshold() * 1.5;
  // With a threshold of 10 the reach is 15, so points 4 apart first swing 15 to the right. A
  // single step leaves no room for this: the loop would be empty and the pointer would not travel
  // to b.
  if (std::hypot(b.x - a.x, b.y - a.y) < reach && steps > 1) {
    from = {a.x + reach, a.y, 0};
    game_.PointerMove(from.x, from.y);
    game_.RunFrame();
    first = 2;
  }
  for (long long i = first; i <= steps; ++i) {
    // Ends at exactly 1, so the last move lands on b before the release. Twelve steps run from
    // 1/12 to 12/12, or after a swing from 1/11 to 11/11.
    const double t = static_cast<double>(i - first + 1) / static_cast<double>(steps - first + 1);
    game_.PointerMove(from.x + (b.x - from.x) * t, from.y + (b.y - from.y) * t);
    game_.RunFrame();
  }
  game_.PointerUp(b.x, b.y);
  game_.RunFrame();
  return Outcome::Next;
}

Driver::Outcome Driver::Print(const Command& c) {
  const Resolution r = game_.Resolve(*c.target);
  if (!r.object) return ScriptError(c, NoMatch(*c.target, r));
  const auto state = game_.State(*r.object);
  if (!state) return ScriptError(c, "selector '" + c.target->text + "' matches nothing");
  transcript_.Write(game_.Time(), "state", StateLine(c.target->text, *state));
  return Outcome::Next;
}

// The forms that only find active objects (tag:, item:, icon:, button:) matching nothing means
// "not active"; a path or field that matches nothing is a mistake in the script.
Driver::Outcome Driver::ExpectActive(const Command& c) {
  const Resolution r = game_.Resolve(*c.target);
  // Stays empty both when nothing matched and when the matched object has no state any more; both
  // are treated alike below.
  std::optional<ObjectState> state;
  if (r.object) state = game_.State(*r.object);
  if (!state) {
    if (!FindsActiveOnly(*c.target)) {
      return ScriptError(c, NoMatch(*c.target, r));
    }
    return Expectation(!c.flag, c, "no active object");
  }
  // This is the object's own flag, so an object under an inactive parent can still count as
  // active.
  return Expectation(state->active == c.flag, c, std::string("active=") + (state->active ? "true" : "false"));
}

// The words shown, as the player reads them in the language being played.
Driver::Outcome Driver::ExpectText(const Command& c) {
  const Resolution r = game_.Resolve(*c.target);
  if (!r.object) return ScriptError(c, NoMatch(*c.target, r));
  const std::optional<ObjectState> state = game_.State(*r.object);
  // Missing words fail the expectation (status 1), while a selector that matches nothing is a
  // script error (status 2).
  if (!state || !state->text) return Expectation(false, c, "no text");
  return Expectation(*state->text == c.text, c, "text \"" + *state->text + "\"");
}

// The selectors are dereferenced unchecked except for Call, so the parser must have set `target`
// on commands that aim at an object, and `to` as well on a drag.
Driver::Outcome Driver::Execute(const Command& c) {
  std::string error;
  Vec3 p;
  switch (c.verb) {
    case Verb::Wait:
      Frames(FramesFor(c.seconds));
      return Outcome::Next;
    case Verb::Frames:
      Frames(c.count);
      return Outcome::Next;
    case Verb::Until:
      return Until(c);
    case Verb::Goto:
      error = game_.LoadScene(c.text);
      if (!error.empty()) return ScriptError(c, error);
      // The load was only requested above; this frame lets it happen before the next command.
      game_.RunFrame();
      return Outcome::Next;
    case Verb::Tap:
      if (!Centre(*c.target, p, error)) return ScriptError(c, error);
      game_.PointerDown(p.x, p.y);
      // Pointer events take effect in the next frame, so press and release each get one of their
      // own.
      game_.RunFrame();
      game_.PointerUp(p.x, p.y);
      game_.RunFrame();
      return Outcome::Next;
    case Verb::Press:
      if (!Centre(*c.target, p, error)) return ScriptError(c, error);
      game_.PointerDown(p.x, p.y);
      // Held for at least one frame, even when the time rounds to 0.
      Frames(std::max(1LL, FramesFor(c.seconds)));
      game_.PointerUp(p.x, p.y);
      game_.RunFrame();
      return Outcome::Next;
    case Verb::Drag:
      return Drag(c);
    case Verb::Down:
      game_.PointerDown(c.x, c.y);
      game_.RunFrame();
      return Outcome::Next;
    case Verb::Move:
      game_.PointerMove(c.x, c.y);
      game_.RunFrame();
      return Outcome::Next;
    case Verb::Up:
      game_.PointerUp(c.x, c.y);
      game_.RunFrame();
      return Outcome::Next;
    case Verb::Back:
      game_.BackKey();
      game_.RunFrame();
      return Outcome::Next;
    case Verb::Call: {
      std::optional<ObjectId> object;
      if (c.target) {
        const Resolution r = game_.Resolve(*c.target);
        if (!r.object) return ScriptError(c, NoMatch(*c.target, r));
        object = r.object;
      }
      // Runs at once with no frame after it, so effects that need a frame show up only after a
      // later command runs one.
      error = game_.Call(object, c.type, c.operation, c.arg);
      return error.empty() ? Outcome::Next : ScriptError(c, error);
    }
    case Verb::SetPref:
      game_.SetPref(c.text, c.value);
      return Outcome::Next;
    case Verb::Net:
      game_.SetNetwork(c.flag);
      return Outcome::Next;
    case Verb::AdFill:
      error = ads_.SetFill(c.flag);
      return error.empty() ? Outcome::Next : ScriptError(c, error);
    case Verb::AdReward:
      error = ads_.Reward();
      return error.empty() ? Outcome::Next : ScriptError(c, error);
    case Verb::AdClose:
      error = ads_.Close();
      return error.empty() ? Outcome::Next : ScriptError(c, error);
    case Verb::Print:
      return Print(c);
    case Verb::ExpectScene: {
      const std::string scene = game_.ActiveScene();
      return Expectation(scene == c.text, c, "scene " + (scene.empty() ? std::string("(none)") : scene));
    }
    case Verb::ExpectActive:
      return ExpectActive(c);
    case Verb::ExpectPref: {
      const auto value = game_.Pref(c.text);
      // A key that was never stored counts as 0, so expecting 0 passes; the failure text still
      // tells the two cases apart.
      return Expectation(value.value_or(0) == c.value, c,
                         value ? c.text + " " + std::to_string(*value) : c.text + " never stored (reads 0)");
    }
    case Verb::ExpectText:
      return ExpectText(c);
    case Verb::ExpectLog:
      // No start index is passed, unlike in `until`, so the search is not tied to the previous
      // command.
      return Expectation(transcript_.HasEvent(c.text.empty() ? "log" : "log " + Transcript::Escape(c.text)),
                         c, "no such log line");
    case Verb::Screenshot:
      error = game_.Screenshot(c.text);
      return error.empty() ? Outcome::Next : ScriptError(c, error);
  }
  return ScriptError(c, "unsupported command");
}

}  // namespace app
