/*
 * Writes a run's events to a stream and keeps them in memory for searching. Write sends each event
 * out with its time in front but stores it without, so searches need not know when it happened.
 * One mutex guards the stream, the stored events, the closed flag and the first write error, which
 * Checked turns into the run's result.
 */
#include "app/transcript.h"

#include <cerrno>
#include <cstring>

#include "app/numbers.h"

namespace app {

std::string Transcript::Escape(std::string_view text) {
  static const char* const kHex = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes above 0x7f would be negative and wrongly count as below
    // 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      // Raw control bytes (ESC above all) would act on the terminal that shows the transcript.
      escaped += "\\x";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xf];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

void Transcript::Write(double time, std::string_view kind, std::string_view text) {
  std::string event(kind);
  if (!text.empty()) {
    event += ' ';
    event += Escape(text);
  }
  const std::lock_guard lock(mutex_);
  if (closed_) return;
  // Cleared so that a value left by an earlier call is not taken for this line's failure.
  errno = 0;
  *out_ << Fixed3(time) << ' ' << event << '\n';
  out_->flush();
  // A stream can fail without setting errno; EIO then keeps writeError_ nonzero for Checked.
  if (!*out_ && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
  events_.push_back(std::move(event));
}

void Transcript::Close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
}

std::vector<std::string> Transcript::Events() const {
  const std::lock_guard lock(mutex_);
  return events_;
}

std::size_t Transcript::Size() const {
  const std::lock_guard lock(mutex_);
  return events_.size();
}

std::size_t Transcript::FindPrefix(std::string_view prefix, std::size_t from) const {
  const std::lock_guard lock(mutex_);
  for (std::size_t i = from; i < events_.size(); ++i) {
    if (std::string_view(events_[i]).substr(0, prefix.size()) == prefix) return i;
  }
  // Not Size(), which would lock the same non-recursive mutex again.
  return events_.size();
}

bool Transcript::HasEvent(std::string_view event) const {
  const std::lock_guard lock(mutex_);
  for (const auto& e : events_) {
    if (e == event) return true;
  }
  return false;
}

int Transcript::Checked(int code, std::ostream& err) const {
  const std::lock_guard lock(mutex_);
  if (writeError_ == 0) return code;
  err << "pomrit: the transcript could not be written: " << std::strerror(writeError_) << "\n";
  return 1;
}

}  // namespace app
