#pragma once
// The diagnostic log. Messages are the game's own text and go out verbatim as "log" trace events.

#include <string_view>

namespace engine {

class Trace;

class Log {
 public:
  explicit Log(Trace& trace) : trace_(trace) {}
  void Write(std::string_view message);

 private:
  Trace& trace_;
};

}  // namespace engine
