/*
 * Each message goes straight to the trace, with no buffering here.
 */
#include "engine/log.h"

#include "engine/trace.h"

namespace engine {

void Log::Write(std::string_view message) {
  trace_.Emit("log", message);
}

}  // namespace engine
