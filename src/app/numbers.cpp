/*
 * Turns script words into numbers and numbers into transcript text, refusing a word unless the
 * whole of it is a number.
 */
#include "app/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {
namespace {

bool IsDigit(char c) {
  // The cast matters because isdigit is undefined for negative char values other than EOF.
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// sign? digits* ('.' digits*)? with at least one digit somewhere.
bool IsPlainDecimal(std::string_view s) {
  // Accepts "5.", ".5" and "-2.25", but not "", "." or "1e3".
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  bool digits = false;
  while (i < s.size() && IsDigit(s[i])) ++i, digits = true;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, digits = true;
  }
  return digits && i == s.size();
}

}  // namespace

std::optional<long long> ParseInt(std::string_view token) {
  if (token.empty()) return std::nullopt;
  // from_chars does not accept a leading plus.
  if (token[0] == '+') token.remove_prefix(1);
  long long value = 0;
  const auto* end = token.data() + token.size();
  const auto result = std::from_chars(token.data(), end, value);
  // Refuses trailing characters, as in "12x", and values too large for long long.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

std::optional<double> ParseNumber(std::string_view token) {
  if (!IsPlainDecimal(token)) return std::nullopt;
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string copy(token);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Fixed3(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  std::string text(buffer);
  // Small negatives such as -0.0004 round to this text.
  if (text == "-0.000") text = "0.000";
  return text;
}

}  // namespace app
