// The driver's script parser on arbitrary bytes: it never crashes, and either accepts the script or names
// the line of the first error.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const app::Script script = app::ParseScript(text);
  if (script.error && (script.error->line < 1 || script.error->message.empty())) std::abort();
  for (const app::Command& c : script.commands) {
    if (c.line < 1) std::abort();
  }
  return 0;
}
