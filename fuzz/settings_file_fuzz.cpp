// The settings-file reader on arbitrary bytes: it never crashes, a refused file gives no values, and what
// it accepts, written out again, reads back as the same values; so do the lines it keeps of a refused one.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/store/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::ParsedSettings parsed = engine::ParseSettingsText(text);
  if (!parsed.error.empty()) {
    if (!parsed.values.empty()) std::abort();  // a refused file gives no values
    const engine::SettingsValues kept = engine::SettingsThatRead(text);
    if (engine::ParseSettingsText(engine::FormatSettingsText(kept)).values != kept) std::abort();
    return 0;
  }
  const std::string again = engine::FormatSettingsText(parsed.values);
  const engine::ParsedSettings reparsed = engine::ParseSettingsText(again);
  if (!reparsed.error.empty() || reparsed.values != parsed.values) std::abort();
  (void)engine::QuoteForLog(text);
  return 0;
}
