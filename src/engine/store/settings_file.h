#pragma once

// The text form of the settings file:
//
//   pomrit-settings 1
//   ASOBIKATA=1
//   CLEAR=4
//   end 2
//
// The first line names the format and its version, then one KEY=VALUE line per setting (sorted by key),
// and last an "end" line with the number of settings. A file cut short anywhere loses its end line, so a
// truncated file is always told apart from a complete one.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

using SettingsValues = std::map<std::string, int, std::less<>>;

inline constexpr int kSettingsFormatVersion = 1;

// Keys are 1 to 64 visible ASCII characters, without '=' (which ends the key on a line).
bool IsValidSettingKey(std::string_view key);

// Quotes text from a settings file or a refused key for a log line: control and non-ASCII bytes escaped as
// \xNN, long text shortened, so one message always stays on one line.
std::string QuoteForLog(std::string_view text);

std::string FormatSettingsText(const SettingsValues& values);

struct ParsedSettings {
  SettingsValues values;
  std::string error;  // empty when the text was a complete, well-formed settings file
};

// Lines may end with CRLF as well.
ParsedSettings ParseSettingsText(std::string_view text);

// Of a file ParseSettingsText refuses, every KEY=INTEGER line that still reads (a key written twice is
// left out: which one holds is unknown); nothing of a file in another format version.
SettingsValues SettingsThatRead(std::string_view text);

}  // namespace engine
