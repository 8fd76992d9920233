#pragma once
// The transcript: one event a line, "TIME KIND TEXT", the game time in seconds with three decimals.
// Lines are written (and flushed) as they happen, so a transcript is useful even if a run is cut
// short, and kept in memory for `until` and `expect log`.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class Transcript {
 public:
  explicit Transcript(std::ostream& out) : out_(&out) {}

  // A line break inside an event would split it into two transcript lines; they are written as \n.
  void Write(double time, std::string_view kind, std::string_view text);

  // Everything after the time ("log Hello"), in order of writing.
  const std::vector<std::string>& Events() const { return events_; }
  std::size_t Size() const { return events_.size(); }

  // Index of the first event at or after `from` that starts with `prefix`, or Size() if none.
  std::size_t FindPrefix(std::string_view prefix, std::size_t from) const;
  bool HasEvent(std::string_view event) const;

  static std::string Escape(std::string_view text);

 private:
  std::ostream* out_;
  std::vector<std::string> events_;
};

}  // namespace app
