/*
 * Checks content paths part by part and shortens bad text for messages, working on the bytes alone
 * without touching the file system.
 */
#include "engine/content/content_path.h"

#include <algorithm>

namespace engine {

std::string ContentPathProblem(std::string_view path) {
  if (path.empty()) return "the path is empty";
  if (path.front() == '/') return "an absolute path leaves content/";
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    // After the last slash, slash is npos and substr clamps the length to the rest. A trailing
    // slash, as in "a/", leaves an empty last part and is refused.
    const std::string_view part = path.substr(start, slash - start);
    if (part == "..") return "'..' leaves content/";
    if (part.empty() || part == ".") return "the path has an empty or '.' part";
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  for (const char c : path) {
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20)
      return "the path holds a backslash or a control character";
  }
  return {};
}

std::string ShortQuote(std::string_view text) {
  constexpr std::size_t kShown = 60;
  static const char* const kHex = "0123456789abcdef";
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) {
      // An escape such as \x0a takes four bytes and goes in whole or not at all.
      if (out.size() + 4 > kShown) break;
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
      ++i;
      continue;
    }
    // Whole UTF-8 characters only, so that a cut never leaves half of one.
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // Text that ends inside a character has fewer bytes left than its first byte announces.
    length = std::min(length, text.size() - i);
    if (out.size() + length > kShown) break;
    out.append(text.substr(i, length));
    i += length;
  }
  if (i < text.size()) out += "...";
  return out;
}

}  // namespace engine
