/*
 * Turns settings into text and back, with two readers of different strictness over the same line
 * splitter and integer parser. ParseSettingsText accepts a text whole or returns an error and no
 * values. SettingsThatRead reports no error and salvages single lines from a text the strict
 * reader refused. Nothing here touches a file; callers pass the text in and get values or text
 * back.
 */
#include "engine/store/settings_file.h"

#include <charconv>
#include <cstddef>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kMaxKeyLength = 64;
constexpr std::string_view kHeaderWord = "pomrit-settings ";
constexpr std::string_view kEndWord = "end ";

std::string HeaderLine() {
  return std::string(kHeaderWord) + std::to_string(kSettingsFormatVersion);
}

// The whole text must be one int: "12x" fails because parsing stops before the end, and from_chars
// also refuses a leading space, a plus sign or a value out of range.
bool ParseInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

std::string LineError(std::size_t lineNo, std::string_view line, std::string_view what) {
  return "line " + std::to_string(lineNo) + " " + QuoteForLog(line) + " " + std::string(what);
}

// A file saved through an editor that ends its lines with CRLF reads as the same file.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  // A final newline adds no empty last line, but an empty line in the middle is kept, so indexes
  // still match line numbers.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t newline = text.find('\n', start);
    if (newline == std::string_view::npos) newline = text.size();
    std::string_view line = text.substr(start, newline - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = newline + 1;
  }
  return lines;
}

}  // namespace

SettingsValues SettingsThatRead(std::string_view text) {
  SettingsValues kept;
  const std::vector<std::string_view> lines = Lines(text);
  // A file of another format may mean something else by the same lines.
  if (!lines.empty() && lines.front().substr(0, kHeaderWord.size()) == kHeaderWord &&
      lines.front() != HeaderLine()) {
    return kept;
  }
  // Only lines that parse are counted: A=1 with A=2 drops A, while A=1 with A=x keeps 1. The
  // header and end lines hold no '=' and fall through.
  std::map<std::string, int, std::less<>> seen;  // how often each key appears: a repeated one is unsure
  for (const std::string_view line : lines) {
    const std::size_t eq = line.find('=');
    int value = 0;
    if (eq == std::string_view::npos || !IsValidSettingKey(line.substr(0, eq)) ||
        !ParseInt(line.substr(eq + 1), value)) {
      continue;
    }
    const std::string key(line.substr(0, eq));
    if (++seen[key] == 1) kept[key] = value;
  }
  for (const auto& [key, count] : seen) {
    if (count > 1) kept.erase(key);
  }
  return kept;
}

std::string QuoteForLog(std::string_view line) {
  constexpr std::size_t kShown = 40;
  static const char* const kHex = "0123456789abcdef";
  std::string out = "'";
  for (std::size_t i = 0; i < line.size() && i < kShown; ++i) {
    // Plain char may be signed; without the cast a byte such as 0xe3 could turn negative and index
    // outside kHex.
    const auto c = static_cast<unsigned char>(line[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  if (line.size() > kShown) out += "...";
  return out + "'";
}

bool IsValidSettingKey(std::string_view key) {
  if (key.empty() || key.size() > kMaxKeyLength) return false;
  for (const char c : key) {
    // Bytes above 0x7f are refused either way: as negative values by the first test where char is
    // signed, by the second where it is not.
    if (c <= 0x20 || c >= 0x7f || c == '=') return false;
  }
  return true;
}

// Keys are not checked here, so the caller must pass valid ones or ParseSettingsText will refuse
// the result. The map's order makes equal settings give identical text.
std::string FormatSettingsText(const SettingsValues& values) {
  std::string text = HeaderLine() + "\n";
  for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + "\n";
  text += std::string(kEndWord) + std::to_string(values.size()) + "\n";
  return text;
}

ParsedSettings ParseSettingsText(std::string_view text) {
  ParsedSettings result;
  // Clears what was gathered so far, so an error never comes with half the settings.
  auto fail = [&result](std::string error) {
    result.values.clear();
    result.error = std::move(error);
    return result;
  };
  if (text.empty()) return fail("it is empty");
  if (text.back() != '\n') return fail("it is cut short (its last line is unfinished)");

  // The text is not empty here, so there is at least one line and front() is valid.
  const std::vector<std::string_view> lines = Lines(text);

  if (lines.front() != HeaderLine()) {
    int version = 0;
    if (lines.front().substr(0, kHeaderWord.size()) == kHeaderWord &&
        ParseInt(lines.front().substr(kHeaderWord.size()), version)) {
      return fail("it is in format version " + std::to_string(version) + ", this game reads version " +
                  std::to_string(kSettingsFormatVersion));
    }
    return fail("it does not start with '" + HeaderLine() + "' (first line " + QuoteForLog(lines.front()) +
                ")");
  }

  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t lineNo = i + 1;
    // The word ends in a space, which no valid key may contain, so a setting such as end=3 is not
    // taken for the end line.
    if (line.substr(0, kEndWord.size()) == kEndWord) {
      int count = 0;
      if (!ParseInt(line.substr(kEndWord.size()), count))
        return fail(LineError(lineNo, line, "is not 'end COUNT'"));
      if (i + 1 != lines.size())
        return fail("it goes on after its end line (line " + std::to_string(lineNo) + ")");
      // Repeated keys were refused earlier, so the map's size equals the number of setting lines
      // read. With A=1 and B=2, only "end 2" passes.
      if (count < 0 || static_cast<std::size_t>(count) != result.values.size()) {
        return fail("its end line counts " + std::to_string(count) + " settings but it holds " +
                    std::to_string(result.values.size()));
      }
      return result;
    }
    const std::size_t eq = line.find('=');
    int value = 0;
    if (eq == std::string_view::npos || !IsValidSettingKey(line.substr(0, eq)) ||
        !ParseInt(line.substr(eq + 1), value)) {
      return fail(LineError(lineNo, line, "is not KEY=INTEGER"));
    }
    // emplace leaves an existing entry alone and returns false, which is how a repeat is noticed.
    if (!result.values.emplace(std::string(line.substr(0, eq)), value).second) {
      return fail(LineError(lineNo, line, "repeats a key"));
    }
  }
  return fail("it is cut short (no end line)");
}

}  // namespace engine
