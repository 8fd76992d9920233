#pragma once
// The transcript: one event a line, "TIME KIND TEXT", the game time in seconds with three decimals.
// Lines are written (and flushed) as they happen, so a transcript is useful even if a run is cut
// short, and kept in memory for `until` and `expect log`. The advertising SDK reports its events from
// its own thread, so writing and reading are locked.

#include <cstddef>
#include <mutex>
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
  // Nothing is written after this: the game shutting down after the script's last line is not part
  // of the run ("end" or "fail" stays the last line).
  void Close();

  // Everything after the time ("log Hello"), in order of writing.
  std::vector<std::string> Events() const;
  std::size_t Size() const;

  // Index of the first event at or after `from` that starts with `prefix`, or Size() if none.
  std::size_t FindPrefix(std::string_view prefix, std::size_t from) const;
  bool HasEvent(std::string_view event) const;

  static std::string Escape(std::string_view text);

  // `code`, or 1 (with the reason on `err`) when a line did not reach the stream in full: a transcript
  // lost to a full disk is a failed run, not an empty success.
  int Checked(int code, std::ostream& err) const;

 private:
  mutable std::mutex mutex_;
  std::ostream* out_;
  std::vector<std::string> events_;
  bool closed_ = false;
  int writeError_ = 0;  // the errno of the first line that was not written
};

}  // namespace app
